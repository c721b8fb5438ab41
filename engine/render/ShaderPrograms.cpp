/*
 * Builds one GLSL ES program per call from a shared vertex and fragment source, with the variant
 * picked by LIT, HIGHLIGHT and CUTOUT defines put in front of both. Create compiles the two
 * stages, links them, looks up the uniform locations once and binds the texture sampler to its
 * unit. Any failure is logged with the driver's message and gives null. The GL calls need the
 * context to be current on the calling thread.
 */
#include "engine/render/ShaderPrograms.h"

#include "engine/base/Log.h"
#include "engine/render/Gl.h"

#include <string>

namespace engine {

namespace {

// The layout locations must match the constants in namespace attribute. v_Wrap is 0.5 where the
// surface is edge-on to the light, so such a vertex gets an even mix of the shadow and lit
// colours.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_Area;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform float u_FogDensity;
#if LIT
uniform vec3 u_LightDir;  // towards the light
#endif
out vec2 v_UV;
out vec4 v_Color;
out vec2 v_Area;
out float v_Fog;   // depth along the camera's forward axis times the fog density
#if LIT
out float v_Wrap;  // 0 turned away from the light, 1 facing it
#endif
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  // Fog goes by depth, not by the distance to the eye: depth is affine in the position, so the
  // value worked out here is exact at every pixel between the vertices.
  v_Fog = dot(world.xyz - u_CameraPos, u_CameraForward) * u_FogDensity;
#if LIT
  // Half-Lambert, lit per vertex: the side facing the light gets ambient plus light, the far side
  // the shadow tint, with a soft wrap between them.
  v_Wrap = clamp(dot(normalize(u_NormalMatrix * a_Normal), u_LightDir) * 0.5 + 0.5, 0.0, 1.0);
#endif
  v_UV = a_UV;
  v_Color = a_Color;
  v_Area = a_Area;
  gl_Position = u_ViewProj * world;
}
)";

// The order matters: cutout tests the alpha after tinting, and emission is added before fog so
// that it fades with depth too. With v_Fog at 0.5, exp keeps about 0.61 of the colour and exp2
// about 0.78. In the highlight band, a 45 degree angle puts the corner v_Area (1, 1) at 0.707 /
// 0.707 = 1. The 1e-4 floor on the fade width keeps the smoothstep edges apart when u_Soft is 0,
// where the result would be undefined.
constexpr const char* kFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
in vec2 v_Area;
in float v_Fog;
#if LIT
in float v_Wrap;
#endif
out vec4 o_Color;
uniform sampler2D u_MainTex;
uniform vec4 u_Color;
uniform float u_Cutoff;   // below 0: no cutout (in the cutout variant)
uniform vec3 u_Emission;
uniform int u_FogMode;    // 0 off, 1 exp, 2 exp2
uniform vec3 u_FogColor;
#if LIT
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec4 u_ShadowTint;
#endif
#if HIGHLIGHT
uniform float u_CenterOffset;
uniform float u_Angle;  // degrees
uniform float u_Range;
uniform float u_Soft;
// How much white the middle of the band adds.
const float kBandLight = 0.4;
#endif
void main() {
  vec4 c = texture(u_MainTex, v_UV) * u_Color * v_Color;
#if CUTOUT
  if (c.a < u_Cutoff) discard;
#endif
#if LIT
  vec3 shadow = c.rgb * mix(vec3(1.0), u_ShadowTint.rgb, u_ShadowTint.a);
  vec3 lit = c.rgb * (u_Ambient + u_LightColor);
  c.rgb = mix(shadow, lit, v_Wrap);
#endif
#if HIGHLIGHT
  // Distance along the sweep direction, scaled so that -1 and 1 are the graphic's far corners.
  float turn = radians(u_Angle);
  vec2 dir = vec2(cos(turn), sin(turn));
  float along = dot(v_Area - 0.5, dir) / (0.5 * (abs(dir.x) + abs(dir.y)));
  float band = 1.0 - smoothstep(u_Range, u_Range + max(u_Soft, 1e-4), abs(along - u_CenterOffset));
  c.rgb += band * kBandLight;
#endif
  c.rgb += u_Emission;
  if (u_FogMode != 0) {
    float keep = u_FogMode == 1 ? exp(-v_Fog) : exp(-v_Fog * v_Fog);
    c.rgb = mix(u_FogColor, c.rgb, clamp(keep, 0.0, 1.0));
  }
  o_Color = c;
}
)";

// Logs the driver's message on failure but leaves the shader object for the caller to delete.
bool Compile(GLuint shader, const std::string& source, const char* what) {
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char info[2048] = {};
  glGetShaderInfoLog(shader, sizeof info, nullptr, info);
  log::Error(std::string("render: the ") + what + " shader does not compile: " + info);
  return false;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(const std::shared_ptr<GlContext>& context, ShadingModel shading,
                                             bool cutout) {
  const bool lit = shading == ShadingModel::Lit;
  const bool highlight = shading == ShadingModel::Highlight;
  // GLSL ES 3.00 has no default float precision in fragment shaders; both stages use high
  // precision so the uniforms they share agree and fog and lighting keep their full range.
  const std::string header = std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") +
                             "#define LIT " + (lit ? "1" : "0") + "\n#define HIGHLIGHT " + (highlight ? "1" : "0") +
                             "\n#define CUTOUT " + (cutout ? "1" : "0") + "\n";
  const char* what = lit ? "lit" : (highlight ? "highlight" : "unlit");

  GLuint vs = glCreateShader(GL_VERTEX_SHADER);
  GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
  // The header comes first because #version must precede everything else in the source. When the
  // vertex stage fails, the fragment stage is not compiled, so only one error is logged.
  bool compiled = Compile(vs, header + kVertex, what) && Compile(fs, header + kFragment, what);
  auto program = std::make_unique<GlProgram>();
  // Handing the program to a GlObject before the checks lets the early returns below drop it
  // without a separate cleanup path.
  program->m_program = GlObject(GlKind::Program, context);
  GLuint p = program->m_program.name();
  if (compiled) {
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
  }
  // Deleting an attached shader only marks it; GL frees it once the program no longer holds it.
  // Doing it here covers the success and failure paths alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!compiled) return nullptr;
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(p, sizeof info, nullptr, info);
    log::Error(std::string("render: the ") + what + " shader does not link: " + info);
    return nullptr;
  }
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  // Positional initialisation: the order must follow the fields of Uniforms exactly, since all are
  // ints and a swap would still compile. A uniform absent from this variant gets -1, which
  // glUniform calls silently ignore.
  program->m_uniforms = {at("u_Model"),         at("u_NormalMatrix"), at("u_ViewProj"), at("u_CameraPos"),
                         at("u_CameraForward"), at("u_Color"),        at("u_MainTex"),  at("u_Cutoff"),
                         at("u_Emission"),      at("u_FogMode"),      at("u_FogColor"), at("u_FogDensity"),
                         at("u_LightDir"),      at("u_LightColor"),   at("u_Ambient"),  at("u_ShadowTint"),
                         at("u_CenterOffset"),  at("u_Angle"),        at("u_Range"),    at("u_Soft")};
  // glUniform1i acts on the program in use, so it is bound for the call and unbound after. The
  // value is a texture unit, not a texture name, and stays with the program.
  glUseProgram(p);
  glUniform1i(program->m_uniforms.mainTex, 0);
  glUseProgram(0);
  return program;
}

}  // namespace engine
