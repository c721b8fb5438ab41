/*
 * Checks how shader names turn into drawing settings and which queue a material ends up in. A
 * table covers known names, a second test covers the logged fallback for an unknown one, and a
 * third sets a material's own queue against its shader's. The catalog is shared by the whole
 * process, so what one lookup reports affects later ones.
 */
#include "engine/render/ShaderCatalog.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(ShaderCatalog, NamesMapToTheirShading) {
  // Cutout rows keep opaque blending and differ by their flag and queue. A name holding both
  // Transparent and Cutout counts as cutout and is not alpha blended.
  struct Case {
    const char* name;
    ShadingModel shading;
    BlendMode blend;
    bool cutout, fog;
    int queue;
  } cases[] = {
      {"Standard", ShadingModel::Lit, BlendMode::Opaque, false, true, Material::kQueueGeometry},
      {"Mobile/Diffuse", ShadingModel::Lit, BlendMode::Opaque, false, true, Material::kQueueGeometry},
      {"Legacy Shaders/Transparent/Cutout/Diffuse", ShadingModel::Lit, BlendMode::Opaque, true, true,
       Material::kQueueAlphaTest},
      {"Custom/DiffuseVertCutoutShadow", ShadingModel::Lit, BlendMode::Opaque, true, true, Material::kQueueAlphaTest},
      {"Custom/LambertVertHiddenShadow", ShadingModel::Lit, BlendMode::Opaque, false, true, Material::kQueueGeometry},
      {"Transparent/Diffuse", ShadingModel::Lit, BlendMode::Alpha, false, true, Material::kQueueTransparent},
      {"Unlit/Color", ShadingModel::Unlit, BlendMode::Opaque, false, true, Material::kQueueGeometry},
      {"Unlit/Transparent", ShadingModel::Unlit, BlendMode::Alpha, false, true, Material::kQueueTransparent},
      {"Sprites/Default", ShadingModel::Unlit, BlendMode::Alpha, false, false, Material::kQueueTransparent},
      {"UI/Default", ShadingModel::Unlit, BlendMode::Alpha, false, false, Material::kQueueTransparent},
      {"UI/Custom/HighlightShader", ShadingModel::Highlight, BlendMode::Alpha, false, false,
       Material::kQueueTransparent},
      {"Particles/Standard Unlit", ShadingModel::Unlit, BlendMode::Alpha, false, true, Material::kQueueTransparent},
      {"Mobile/Particles/Additive", ShadingModel::Unlit, BlendMode::Additive, false, true, Material::kQueueTransparent},
  };
  for (const Case& c : cases) {
    const ShaderInfo& s = shaders::Find(c.name);
    // An unknown name falls back to an entry called Standard, so comparing names catches a row
    // that was not recognised.
    EXPECT_EQ(s.name, c.name);
    EXPECT_EQ(s.shading, c.shading) << c.name;
    EXPECT_EQ(s.blend, c.blend) << c.name;
    EXPECT_EQ(s.cutout, c.cutout) << c.name;
    EXPECT_EQ(s.fog, c.fog) << c.name;
    EXPECT_EQ(s.queue, c.queue) << c.name;
  }
}

TEST(ShaderCatalog, AnUnknownNameIsReportedOnceAndDrawsLit) {
  // The catalog reports a name once per process: a new name for each run of this test.
  static int run = 0;
  // The first run asks for a name ending in "(catalog test 1)", the next for 2, so repeating the
  // test in one process still gets its error line.
  const std::string name = "Custom/Nobody Wrote This (catalog test " + std::to_string(++run) + ")";
  testing_support::LogCapture log;
  const ShaderInfo& a = shaders::Find(name);
  const ShaderInfo& b = shaders::Find(name);
  // Both lookups return the same Standard entry, and the second must add no further line to the
  // log.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.name, "Standard");
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
}

TEST(ShaderCatalog, AMaterialKeepingTheDefaultQueueDrawsInItsShadersQueue) {
  Material m("Unlit/Transparent");
  const ShaderInfo& s = shaders::Find(m.shaderName());
  EXPECT_EQ(shaders::QueueOf(m, s), Material::kQueueTransparent);
  // Once a queue is set on the material, it wins over the shader's.
  m.SetRenderQueue(Material::kQueueTransparent + 10);
  EXPECT_EQ(shaders::QueueOf(m, s), Material::kQueueTransparent + 10);
}

}  // namespace
