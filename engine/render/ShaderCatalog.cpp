/*
 * Maps shader names to built-in shading, blending and queue settings through one constant table.
 * Find falls back to the table's first row for names it does not know, and QueueOf combines a row
 * with the material's own queue. The accessors at the end look up fixed rows for things drawn
 * without a material. Returned references point into the static table, so they stay valid while
 * the program runs.
 */
#include "engine/render/ShaderCatalog.h"

#include "engine/base/Log.h"

#include <mutex>
#include <set>
#include <string>

namespace engine::shaders {

namespace {

using S = ShadingModel;
using B = BlendMode;
constexpr int kGeometry = Material::kQueueGeometry;
constexpr int kAlphaTest = Material::kQueueAlphaTest;
constexpr int kTransparent = Material::kQueueTransparent;

// name, shading, blend, cutout, fog, cullBack, queue
const ShaderInfo kShaders[] = {
    {"Standard", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Diffuse", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Legacy Shaders/Diffuse", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Legacy Shaders/VertexLit", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Mobile/Diffuse", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Mobile/VertexLit", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Transparent/Cutout/Diffuse", S::Lit, B::Opaque, true, true, true, kAlphaTest},
    {"Legacy Shaders/Transparent/Cutout/Diffuse", S::Lit, B::Opaque, true, true, true, kAlphaTest},
    {"Custom/DiffuseVertCutoutShadow", S::Lit, B::Opaque, true, true, true, kAlphaTest},
    // The battle look of a role behind cover; drawn as plain lit diffuse.
    {"Custom/LambertVertHiddenShadow", S::Lit, B::Opaque, false, true, true, kGeometry},
    {"Transparent/Diffuse", S::Lit, B::Alpha, false, true, true, kTransparent},
    {"Legacy Shaders/Transparent/Diffuse", S::Lit, B::Alpha, false, true, true, kTransparent},
    {"Unlit/Color", S::Unlit, B::Opaque, false, true, true, kGeometry},
    {"Unlit/Texture", S::Unlit, B::Opaque, false, true, true, kGeometry},
    {"Unlit/Transparent Cutout", S::Unlit, B::Opaque, true, true, true, kAlphaTest},
    {"Unlit/Transparent", S::Unlit, B::Alpha, false, true, true, kTransparent},
    {"Sprites/Default", S::Unlit, B::Alpha, false, false, false, kTransparent},
    {"UI/Default", S::Unlit, B::Alpha, false, false, false, kTransparent},
    {"UI/Custom/HighlightShader", S::Highlight, B::Alpha, false, false, false, kTransparent},
    {"Particles/Standard Unlit", S::Unlit, B::Alpha, false, true, false, kTransparent},
    {"Particles/Alpha Blended", S::Unlit, B::Alpha, false, true, false, kTransparent},
    {"Legacy Shaders/Particles/Alpha Blended", S::Unlit, B::Alpha, false, true, false, kTransparent},
    {"Mobile/Particles/Alpha Blended", S::Unlit, B::Alpha, false, true, false, kTransparent},
    {"Particles/Additive", S::Unlit, B::Additive, false, true, false, kTransparent},
    {"Legacy Shaders/Particles/Additive", S::Unlit, B::Additive, false, true, false, kTransparent},
    {"Mobile/Particles/Additive", S::Unlit, B::Additive, false, true, false, kTransparent},
};

// Compares whole names, case included, and the first matching row wins.
const ShaderInfo* Lookup(std::string_view name) {
  for (const auto& s : kShaders)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

const ShaderInfo& Find(std::string_view name) {
  if (const ShaderInfo* s = Lookup(name)) return *s;
  // Known names have returned by now, so only the fallback path pays for the lock, which guards
  // the set when several threads report at once.
  static std::mutex mutex;
  static std::set<std::string, std::less<>> reported;
  std::lock_guard lock(mutex);
  // The set stores its own copy of the name, since the caller's view may not outlive the call. The
  // second member of the result is true only on first insertion, which limits the error to one
  // line per name.
  if (reported.emplace(name).second)
    log::Error("render: unknown shader '" + std::string(name) + "', drawing it as " + std::string(kShaders[0].name));
  // The fallback is whatever row stands first, so a new row put at the top of kShaders changes how
  // unknown shaders draw.
  return kShaders[0];
}

int QueueOf(const Material& material, const ShaderInfo& shader) {
  // A material left at kQueueGeometry with "Unlit/Transparent" draws in kQueueTransparent, while
  // one set to kQueueAlphaTest keeps that queue with any shader. Setting kQueueGeometry explicitly
  // counts as leaving the default.
  return material.renderQueue() == Material::kQueueGeometry ? shader.queue : material.renderQueue();
}

// The lookup result is dereferenced unchecked here and in the two functions below, so these three
// names must stay in kShaders exactly as spelled.
const ShaderInfo& Sprite() { return *Lookup("Sprites/Default"); }
const ShaderInfo& Particle() { return *Lookup("Particles/Standard Unlit"); }
const ShaderInfo& UI() { return *Lookup("UI/Default"); }

}  // namespace engine::shaders
