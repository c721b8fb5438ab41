/*
 * Tests Material in two ways: loaded from text and filled directly in code. The fixture writes
 * JSON into a temporary folder that acts as the resource root, loads it back by a path without
 * extension, and the tests check values, defaults and logged errors. The remaining tests build a
 * Material in memory and pin down its property table, where strings and ids lead to the same
 * entry.
 */
#include "engine/render/Material.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class MaterialFile : public ::testing::Test {
 protected:
  // dir is declared below, yet members are constructed before this body runs, so its path is ready
  // to use here.
  MaterialFile() { resources::SetRoot(dir.path()); }
  std::shared_ptr<Material> Load(const std::string& text) {
    dir.Write("Materials/Pet.mat", text);
    resources::SetRoot(dir.path());
    return resources::Load<Material>("Materials/Pet");
  }
  TempDir dir;
};

// In "#FF000080" the last pair is alpha: 0x80 = 128, read back as 128/255. The two-number vector
// is filled up with zeros to (1, 2, 0, 0).
TEST_F(MaterialFile, ReadsShaderQueueAndEveryKindOfProperty) {
  auto m = Load(R"({
    "shader": "Custom/DiffuseVertCutoutShadow", "renderQueue": 2450,
    "colors": { "_Color": "#FF000080", "_ShadowColor": [0, 0, 0, 0.62] },
    "floats": { "_Bright": 1.5 },
    "vectors": { "_Offset": [1, 2] },
    "textures": { "_MainTex": "Textures/Pet" } })");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Pet");
  EXPECT_EQ(m->shaderName(), "Custom/DiffuseVertCutoutShadow");
  EXPECT_EQ(m->renderQueue(), Material::kQueueAlphaTest);
  EXPECT_TRUE(color::Approximately(m->color(), Color(1, 0, 0, 128.0f / 255.0f)));
  EXPECT_EQ(m->GetColor("_ShadowColor"), Color(0, 0, 0, 0.62f));
  EXPECT_FLOAT_EQ(m->GetFloat("_Bright"), 1.5f);
  EXPECT_EQ(m->GetVector("_Offset"), Vector4(1, 2, 0, 0));
  EXPECT_EQ(m->GetTexturePath("_MainTex"), "Textures/Pet");
  EXPECT_EQ(m->mainTexture(), nullptr);  // loading it is the renderer's business
  EXPECT_TRUE(m->HasProperty("_Bright"));
  EXPECT_FALSE(m->HasProperty("_Missing"));
}

TEST_F(MaterialFile, DefaultsWhenKeysAreLeftOut) {
  auto m = Load("{}");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shaderName(), Material::kDefaultShader);
  EXPECT_EQ(m->renderQueue(), Material::kQueueGeometry);
  EXPECT_TRUE(m->properties().empty());
  EXPECT_EQ(m->GetColor("_Color"), Color(0, 0, 0, 0));
  EXPECT_EQ(m->GetFloat("_Bright"), 0.0f);
}

// A bad value costs only its own entry: _Tint survives next to the broken _Color in the same
// group. The errors come in the order colors, then floats, and each gives group and key.
TEST_F(MaterialFile, ABadValueIsReportedAndTheRestKept) {
  LogCapture log;
  auto m = Load(R"({ "colors": { "_Color": "red", "_Tint": "#00FF00" }, "floats": { "_Bright": "high" } })");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->HasProperty("_Color"));
  EXPECT_FALSE(m->HasProperty("_Bright"));
  EXPECT_EQ(m->GetColor("_Tint"), color::Green);
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("colors._Color"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("floats._Bright"), std::string::npos) << errors[1];
}

TEST_F(MaterialFile, NotAnObjectGivesNullWithAnErrorLine) {
  LogCapture log;
  // The array is never closed, so the text is not valid JSON; the load must return null and log
  // one line with the resource path.
  EXPECT_EQ(Load("[1, 2"), nullptr);
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("Materials/Pet"), std::string::npos);
}

TEST(MaterialProperties, IdsAndNamesReachTheSameProperty) {
  const int id = Material::PropertyToID("_InnerGrowPow");
  EXPECT_EQ(Material::PropertyToID("_InnerGrowPow"), id);
  EXPECT_NE(Material::PropertyToID("_InnerGrowBright"), id);
  EXPECT_EQ(Material::PropertyName(id), "_InnerGrowPow");
  EXPECT_EQ(Material::PropertyName(-1), "");
  Material m;
  m.SetFloat(id, 2.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_InnerGrowPow"), 2.0f);
  // One property per name: a new kind replaces the old value.
  m.SetColor("_InnerGrowPow", color::Red);
  // The name now holds a color, so reading it as a float gives the same 0 as a missing property.
  EXPECT_EQ(m.GetFloat(id), 0.0f);
  EXPECT_EQ(m.GetColor(id), color::Red);
  EXPECT_EQ(m.properties().size(), 1u);
}

TEST(MaterialProperties, ATextureSlotHoldsThePathAndTheLoadedTexture) {
  Material m;
  m.SetTexture("_MainTex", "Textures/A");
  EXPECT_EQ(m.GetTexturePath("_MainTex"), "Textures/A");
  EXPECT_EQ(m.mainTexture(), nullptr);
  // The slot takes its path from the asset itself, so a TextAsset with a path is enough here.
  auto texture = std::make_shared<TextAsset>();
  texture->SetPath("Textures/B");
  m.SetMainTexture(texture);
  EXPECT_EQ(m.mainTexture(), texture);
  EXPECT_EQ(m.GetTexturePath("_MainTex"), "Textures/B");
}

TEST(MaterialProperties, ACopyIsIndependent) {
  Material a("Custom/Lit");
  a.SetColor(color::Red);
  Material b = a;
  b.SetColor(color::Blue);
  b.SetShader("Custom/Other");
  EXPECT_EQ(a.color(), color::Red);
  EXPECT_EQ(a.shaderName(), "Custom/Lit");
  EXPECT_EQ(b.color(), color::Blue);
}

}  // namespace
