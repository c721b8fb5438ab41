/*
 * Checks how a scene component applies fog and ambient light to the global render settings, and
 * how it reads and writes its map record as JSON. The lighting cases run a frame so that the scene
 * takes effect, then destroy its node and look at the ambient colour left behind. The record cases
 * need no frame: they call ReadData and GetSaveData directly.
 */
#include "RunnerGame/MBattle3DScene.h"

#include "RunnerGame/GameBattleMapData.h"
#include "support/LogCapture.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Gives a view, not a copy, so the string has to outlive its use. A temporary made inside the call
// lasts until the full expression ends, which covers ReadData.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class MBattle3DSceneTest : public ::testing::Test {
 protected:
  MBattle3DSceneTest() { engine::RenderSettings::Reset(); }
  ~MBattle3DSceneTest() override { engine::RenderSettings::Reset(); }

  MBattle3DScene* NewScene(engine::Color ambient, engine::Color fog, float density) {
    auto* s = world.CreateNode("Scene")->AddComponent<MBattle3DScene>();
    s->ambientColor = ambient;
    s->fogColor = fog;
    s->fogDensity = density;
    return s;
  }

  engine::World world;
  // Bound before the constructor body calls Reset, so it relies on Reset keeping the same object.
  engine::RenderSettings& settings = engine::RenderSettings::current();
};

TEST_F(MBattle3DSceneTest, SetsFogAndAmbientLightAndPutsTheAmbientBack) {
  const engine::Color original = settings.ambientSkyColor;
  MBattle3DScene* s = NewScene({0.9f, 0.8f, 0.7f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, 0.03f);
  world.Frame();
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogColor, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_FLOAT_EQ(settings.fogDensity, 0.03f);
  EXPECT_EQ(settings.ambientSkyColor, (engine::Color{0.9f, 0.8f, 0.7f, 1.0f}));
  world.DestroyImmediate(s->node());
  EXPECT_EQ(settings.ambientSkyColor, original);
}

TEST_F(MBattle3DSceneTest, TransparentColoursSwitchFogOffAndKeepTheAmbient) {
  settings.fog = true;
  const engine::Color original = settings.ambientSkyColor;
  // Both colours are red with alpha 0: the alpha alone switches them off, whatever the other
  // channels hold.
  MBattle3DScene* s = NewScene({1, 0, 0, 0}, {1, 0, 0, 0}, 0.5f);
  world.Frame();
  EXPECT_FALSE(settings.fog);
  EXPECT_EQ(settings.ambientSkyColor, original);
  // Changed after the scene has taken effect: a scene that put back a colour it never replaced
  // would overwrite this one.
  settings.ambientSkyColor = {0.1f, 0.1f, 0.1f, 1.0f};
  world.DestroyImmediate(s->node());
  EXPECT_EQ(settings.ambientSkyColor, (engine::Color{0.1f, 0.1f, 0.1f, 1.0f}));
}

TEST_F(MBattle3DSceneTest, ReadsTheGameRecordWithItsPositions) {
  MBattle3DScene* s = NewScene({}, {}, 0.0f);
  auto record = std::dynamic_pointer_cast<GameBattleMapData>(s->ReadData(
      Bytes(R"({"mapId":4,"minX":-3,"maxX":3,"minZ":0,"maxZ":200,"bugsColonyPosArr":[{"x":1,"y":2,"z":3.5}]})")));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->mapId(), 4);
  EXPECT_FLOAT_EQ(record->maxZ(), 200.0f);
  ASSERT_NE(record->bugsColonyPosArr, nullptr);
  ASSERT_EQ(record->bugsColonyPosArr->size(), 1u);
  EXPECT_FLOAT_EQ((*record->bugsColonyPosArr)[0].z, 3.5f);
  // Written back with the same positions.
  GameBattleMapData again;
  ASSERT_TRUE(BattleMapData::Parse(record->ToBytes(), again));
  EXPECT_FLOAT_EQ((*again.bugsColonyPosArr)[0].y, 2.0f);

  // Without the key the record still loads, and the list is a null pointer rather than an empty
  // list.
  auto plain = std::dynamic_pointer_cast<GameBattleMapData>(
      s->ReadData(Bytes(R"({"mapId":4,"minX":-3,"maxX":3,"minZ":0,"maxZ":200})")));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->bugsColonyPosArr, nullptr);
}

TEST_F(MBattle3DSceneTest, RefusesAPositionListOfTheWrongShape) {
  testing_support::LogCapture log;
  MBattle3DScene* s = NewScene({}, {}, 0.0f);
  // The first record has an object where the list belongs, the second a string for x. Clearing the
  // log each time shows that each refusal is reported exactly once.
  for (const char* bad : {R"({"mapId":4,"minX":0,"maxX":1,"minZ":0,"maxZ":1,"bugsColonyPosArr":{"x":1}})",
                          R"({"mapId":4,"minX":0,"maxX":1,"minZ":0,"maxZ":1,"bugsColonyPosArr":[{"x":"a"}]})"}) {
    log.Clear();
    EXPECT_EQ(s->ReadData(Bytes(bad)), nullptr) << bad;
    EXPECT_EQ(log.texts().size(), 1u) << bad;
  }
}

TEST_F(MBattle3DSceneTest, SavesTheSceneRecordWithANullPositionList) {
  MBattle3DScene* s = NewScene({}, {}, 0.0f);
  engine::Node* ld = world.CreateNode("leftDown", s->node());
  engine::Node* rt = world.CreateNode("rightTop", s->node());
  ld->transform()->SetLocalPosition({-4, 0, 0});
  rt->transform()->SetLocalPosition({4, 0, 300});
  s->leftDown = ld->transform();
  s->rightTop = rt->transform();
  s->set_mapId(7);
  const auto bytes = s->GetSaveData();
  const auto j = nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(j["mapId"], 7);
  EXPECT_EQ(j["maxZ"], 300.0);
  // Has to come before the lookup: on a const json object, operator[] requires the key to exist.
  // It also tells a written null from an absent key.
  ASSERT_TRUE(j.contains("bugsColonyPosArr"));
  EXPECT_TRUE(j["bugsColonyPosArr"].is_null());
}

}  // namespace
