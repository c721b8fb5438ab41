#pragma once
// The built-in GLSL programs, compiled once per device: lit, unlit and highlight programs from a
// single source, the first two also in a cutout variant that discards below "_Cutoff". Everything else a shader name
// means (blending, cutout, fog, culling) is state and uniforms around them (ShaderCatalog.h).
//
// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour, 4 place in a UI graphic's rectangle.
#include "engine/render/GlObjects.h"
#include "engine/render/ShaderCatalog.h"

#include <memory>

namespace engine {

namespace attribute {
inline constexpr unsigned kPosition = 0, kNormal = 1, kUV = 2, kColor = 3, kArea = 4;
}

class GlProgram {
 public:
  struct Uniforms {
    int model, normalMatrix, viewProj, cameraPos, cameraForward;
    int color, mainTex, cutoff, emission;
    int fogMode, fogColor, fogDensity;
    int lightDir, lightColor, ambient, shadowTint;  // -1 outside the lit program
    int centerOffset, angle, range, soft;           // -1 outside the highlight program
  };

  // Null (with the compiler's log in an error line) when it does not build.
  static std::unique_ptr<GlProgram> Create(const std::shared_ptr<GlContext>& context, ShadingModel shading,
                                           bool cutout);

  unsigned name() const { return m_program.name(); }
  const Uniforms& uniforms() const { return m_uniforms; }

 private:
  GlObject m_program;
  Uniforms m_uniforms{};
};

}  // namespace engine
