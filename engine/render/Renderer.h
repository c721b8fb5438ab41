#pragma once
// What every renderer shares: material slots (one per submesh), a sorting order and bounds.
// Enabling and disabling is the component's own enabled flag. Renderers take no frame hooks;
// the render system reads them.
//
// Materials come in two kinds of access. sharedMaterial()/sharedMaterials() are the materials as
// assigned: the same objects the asset and other renderers hold. material()/materials() give this
// renderer its own copy of a slot on first access, so changing it changes this renderer only.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public Component {
  ENGINE_COMPONENT(Renderer, Component)
 public:
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own material in slot 0: a copy of the shared one, made on first access (a new
  // default material when the slot is empty).
  std::shared_ptr<Material> material();
  // Slot 0 becomes this renderer's own copy of `material`; null empties the slot.
  void SetMaterial(const std::shared_ptr<Material>& material);
  // Every slot as this renderer's own copy (empty slots stay empty).
  const std::vector<std::shared_ptr<Material>>& materials();

  // Higher draws later among renderers of the same queue.
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  // The box around what it draws, in world space.
  Bounds bounds() const;
  // The same in the node's own space.
  virtual Bounds localBounds() const = 0;

 private:
  // Makes slot i this renderer's own copy (when it is not already) and returns it.
  const std::shared_ptr<Material>& OwnCopy(std::size_t i);
  bool IsOwn(std::size_t i) const;
  void SetOwn(std::size_t i, bool own);

  std::vector<std::shared_ptr<Material>> m_Materials;
  // Per slot: the material there is a copy this renderer made. Not reflected, so clones and
  // template instances start out sharing.
  std::vector<bool> m_ownCopy;
  int m_SortingOrder = 0;
};

}  // namespace engine
