/*
 * Keeps the material slots and a parallel list of flags saying which slots hold this renderer's
 * private copy. Shared setters clear the flags of the slots they replace; the copying accessors
 * clone an unflagged slot once and flag it, so later calls return the same object.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Renderer) {
  f("materials", &Renderer::m_Materials);
  f("sortingOrder", &Renderer::m_SortingOrder);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_Materials = std::move(materials);
  // An empty flag list reads as all shared, since IsOwn is false past its end.
  m_ownCopy.clear();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (m_Materials.empty()) m_Materials.resize(1);
  m_Materials[0] = std::move(material);
  SetOwn(0, false);
}

bool Renderer::IsOwn(std::size_t i) const { return i < m_ownCopy.size() && m_ownCopy[i]; }

void Renderer::SetOwn(std::size_t i, bool own) {
  if (m_ownCopy.size() < m_Materials.size()) m_ownCopy.resize(m_Materials.size(), false);
  m_ownCopy[i] = own;
}

const std::shared_ptr<Material>& Renderer::OwnCopy(std::size_t i) {
  if (!IsOwn(i) && m_Materials[i]) {
    m_Materials[i] = std::make_shared<Material>(*m_Materials[i]);
    SetOwn(i, true);
  }
  return m_Materials[i];
}

std::shared_ptr<Material> Renderer::material() {
  if (m_Materials.empty()) m_Materials.resize(1);
  // A new default material is flagged as own at once, so OwnCopy below returns it without cloning
  // it.
  if (!m_Materials[0]) {
    m_Materials[0] = std::make_shared<Material>();
    SetOwn(0, true);
  }
  return OwnCopy(0);
}

void Renderer::SetMaterial(const std::shared_ptr<Material>& material) {
  SetSharedMaterial(material ? std::make_shared<Material>(*material) : nullptr);
  // SetSharedMaterial has just cleared the flag, so it can only be set afterwards.
  if (material) SetOwn(0, true);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (std::size_t i = 0; i < m_Materials.size(); ++i) OwnCopy(i);
  return m_Materials;
}

Bounds Renderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }

}  // namespace engine
