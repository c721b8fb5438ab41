#pragma once
// The shader names materials use, mapped onto the renderer's built-in shading. No GL here: the
// mapping is plain data, so it can be checked without a context.
#include "engine/render/Material.h"

#include <string_view>

namespace engine {

// Highlight is unlit with a light band swept across a UI graphic ("_CenterOffset" from -1 to 1
// moves it over, "_Angle" in degrees turns its sweep direction from the graphic's x axis,
// "_Range" is its half width and "_Soft" the width of its fading edge, in the same -1..1 units).
enum class ShadingModel { Lit, Unlit, Highlight };
enum class BlendMode { Opaque, Alpha, Additive };

struct ShaderInfo {
  std::string_view name;
  ShadingModel shading = ShadingModel::Lit;
  BlendMode blend = BlendMode::Opaque;
  bool cutout = false;  // discards fragments below "_Cutoff"
  bool fog = true;
  bool cullBack = true;  // sprites, UI and particles show both faces
  int queue = Material::kQueueGeometry;

  bool transparent() const { return blend != BlendMode::Opaque; }
};

namespace shaders {

// The built-in shading for a shader name. Unknown names get one error line per name and the
// lit opaque shading.
const ShaderInfo& Find(std::string_view name);
// The queue a material draws in: its own, unless it kept the default, in which case the shader's
// (so a transparent shader draws with the transparent queue without every material saying so).
int QueueOf(const Material& material, const ShaderInfo& shader);

// Shading for things drawn without a material of their own.
const ShaderInfo& Sprite();
const ShaderInfo& Particle();
const ShaderInfo& UI();

}  // namespace shaders
}  // namespace engine
