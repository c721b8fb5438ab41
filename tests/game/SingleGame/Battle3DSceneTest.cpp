/*
 * Covers the battle map's record and the scene component that writes and reads it. A record is
 * JSON in bytes: parsing checks types and ranges and logs one line on refusal, and writing puts
 * the keys in a fixed order. The scene component finds its camera rig, camera and logic items
 * among its children, widens the view on narrow screens, and builds a record from its settings and
 * two corner markers. Screen size is global, so the fixture restores it.
 */
#include "SingleGame/Battle3DScene.h"

#include "Common/BattleCamera.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "engine/assets/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

// The result is a view without a copy or a terminating zero, so the text must outlive its use.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A complete record with all eleven keys; map id 3 and its bounds are what the accepted cases are
// compared with.
constexpr const char* kGoodRecord =
    R"({"mapId":3,"targetScore":10,"limitTime":60,"minX":-4.5,"maxX":4.5,"minZ":0,"maxZ":320,)"
    R"("noBugAreaMinX":0,"noBugAreaMaxX":0,"noBugAreaMinZ":0,"noBugAreaMaxZ":0})";

TEST(BattleMapData, ReadsRecordsAndRefusesBrokenOnesWithOneErrorLine) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  // The map id and the four bounds are required, while the other keys may be absent. A key that is
  // present must still have the right type, as the limit given as a bool shows. 1e12 does not fit
  // a 32-bit integer and -1e300 does not fit a float; the truncated text stops right after the
  // colon of limitTime.
  const Case cases[] = {
      {"good", kGoodRecord, true},
      {"reordered", R"({"maxZ":320,"minZ":0,"maxX":4.5,"minX":-4.5,"mapId":3,"limitTime":60,"targetScore":10})", true},
      {"editor keys absent", R"({"mapId":3,"minX":-4.5,"maxX":4.5,"minZ":0,"maxZ":320})", true},
      {"a bound missing", R"({"mapId":3,"minX":-4.5,"maxX":4.5,"minZ":0})", false},
      {"map id missing", R"({"minX":-4.5,"maxX":4.5,"minZ":0,"maxZ":320})", false},
      {"bound as text", R"({"mapId":3,"minX":"-4.5","maxX":4.5,"minZ":0,"maxZ":320})", false},
      {"map id fraction", R"({"mapId":3.5,"minX":-4.5,"maxX":4.5,"minZ":0,"maxZ":320})", false},
      {"map id too big", R"({"mapId":1e12,"minX":-4.5,"maxX":4.5,"minZ":0,"maxZ":320})", false},
      {"bound out of float range", R"({"mapId":3,"minX":-1e300,"maxX":4.5,"minZ":0,"maxZ":320})", false},
      {"limit as bool", R"({"mapId":3,"limitTime":true,"minX":-4.5,"maxX":4.5,"minZ":0,"maxZ":320})", false},
      {"truncated", std::string(kGoodRecord).substr(0, 40), false},
      {"array", "[1, 2, 3]", false},
      {"empty", "", false},
      {"deep", std::string(300, '[') + std::string(300, ']'), false},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so the count below holds the lines of that case alone.
    LogCapture log;
    BattleMapData data;
    EXPECT_EQ(BattleMapData::Parse(Bytes(c.text), data), c.ok) << c.name;
    EXPECT_EQ(log.texts().size(), c.ok ? 0u : 1u) << c.name;
    if (c.ok) {
      EXPECT_EQ(data.mapId(), 3) << c.name;
      EXPECT_EQ(data.minX(), -4.5f) << c.name;
      EXPECT_EQ(data.maxX(), 4.5f) << c.name;
      EXPECT_EQ(data.maxZ(), 320.0f) << c.name;
    }
  }
}

TEST(BattleMapData, WritesItsKeysInRecordOrderAndReadsThemBack) {
  BattleMapData data;
  ASSERT_TRUE(BattleMapData::Parse(Bytes(kGoodRecord), data));
  const auto bytes = data.ToBytes();
  // The ordered variant keeps keys as they stand in the text; plain nlohmann::json would sort them
  // and hide the order under test.
  const auto j = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"mapId", "targetScore", "limitTime", "minX", "maxX", "minZ", "maxZ",
                                            "noBugAreaMinX", "noBugAreaMaxX", "noBugAreaMinZ", "noBugAreaMaxZ"}));
  BattleMapData back;
  ASSERT_TRUE(BattleMapData::Parse(bytes, back));
  EXPECT_EQ(back.targetScore(), 10);
  EXPECT_EQ(back.limitTime(), 60);
  EXPECT_EQ(back.minX(), -4.5f);
}

TEST(Battle3DScenePaths, EditorRecordAndTemplatePaths) {
  // Record names carry the number as it is, whereas template names pad it to two digits: 7 gives
  // 07 and 12 stays 12.
  EXPECT_EQ(Battle3DScene::MapEditDataSavePath(7), "Assets/Resources/Data/Shared/Map/Battle/地图_7.bytes");
  EXPECT_EQ(Battle3DScene::MapEditDataSavePath(123), "Assets/Resources/Data/Shared/Map/Battle/地图_123.bytes");
  EXPECT_EQ(Battle3DScene::GetMapTemplatePath(7), "Scene/Battle/场景/07.prefab");
  EXPECT_EQ(Battle3DScene::GetMapTemplatePath(12), "Scene/Battle/场景/12.prefab");
}

class Battle3DSceneTest : public ::testing::Test {
 protected:
  Battle3DSceneTest() {
    root = world.CreateNode("Map01");
    world.CreateNode("Decor", root);
    logic = world.CreateNode("逻辑物件", root);
    rig = world.CreateNode("CameraRig", root)->AddComponent<BattleCamera>();
    camera = world.CreateNode("Camera", rig->node())->AddComponent<engine::Camera>();
    // The scene component is added last, when the nodes it has to find are already in place.
    scene = root->AddComponent<Battle3DScene>();
  }
  // 1080 by 1920 is also the size at which the camera keeps its 60 degrees.
  ~Battle3DSceneTest() override { engine::Screen::SetSize(1080, 1920); }

  engine::World world;
  engine::Node* root;
  engine::Node* logic;
  BattleCamera* rig;
  engine::Camera* camera;
  Battle3DScene* scene;
};

TEST_F(Battle3DSceneTest, FindsItsPartsWhenNotSet) {
  EXPECT_EQ(scene->battleCamera(), rig);
  EXPECT_EQ(scene->logicItemsParent(), logic->transform());
  EXPECT_EQ(scene->Camera(), camera);
}

TEST_F(Battle3DSceneTest, TheLogicItemsNodeMustBeADirectChild) {
  auto* other = world.CreateNode("Other");
  world.CreateNode("Deeper", other);
  // Same name as the real logic items node, but one level too deep, so the search must come back
  // empty.
  world.CreateNode("逻辑物件", other->Find("Deeper"));
  EXPECT_EQ(other->AddComponent<Battle3DScene>()->logicItemsParent(), nullptr);
}

TEST_F(Battle3DSceneTest, CameraFitsNarrowScreensOnly) {
  struct Case {
    int width, height;
    float fov;
  };
  // The angle grows by the ratio of the heights wanted at equal width: 60 * 2340 / 1920 = 73.125.
  // At 540 by 1920 the screen is half as wide, which gives 120; 1440 by 1920 is wider than the
  // reference and stays at 60.
  const Case cases[] = {{1080, 2340, 73.125f}, {1080, 1920, 60.0f}, {1440, 1920, 60.0f}, {540, 1920, 120.0f}};
  for (const auto& c : cases) {
    // Set anew for each case, so that a widened angle does not carry over into the next.
    camera->fieldOfView = 60.0f;
    engine::Screen::SetSize(c.width, c.height);
    scene->CameraFitScreen();
    EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f) << c.width << "x" << c.height;
  }
}

TEST_F(Battle3DSceneTest, FitsTheCameraOnItsFirstFrame) {
  // The size is set before the first frame, since the fit happens in it without a call from the
  // test.
  engine::Screen::SetSize(1080, 2340);
  world.Frame();
  EXPECT_NEAR(camera->fieldOfView, 73.125f, 1e-3f);
}

TEST_F(Battle3DSceneTest, SaveDataTakesTheSettingsAndTheCornerMarkers) {
  scene->set_mapId(4);
  scene->set_gameTime(90);
  scene->set_targetScore(25);
  scene->leftDown = world.CreateNode("leftDown", root)->transform();
  scene->rightTop = world.CreateNode("rightTop", root)->transform();
  // The left lower marker supplies the minimum x and z, the right upper one the maximum; their
  // height has no place in the record.
  scene->leftDown->SetLocalPosition({-5, 1, 3});
  scene->rightTop->SetLocalPosition({5, 1, 400});
  // With world positions the bounds would start at x = 95 and end at z = 500 instead of -5 and
  // 400.
  root->transform()->SetPosition({100, 0, 100});  // local positions count, not world ones

  const auto bytes = scene->GetSaveData();
  auto data = scene->ReadData(bytes);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->mapId(), 4);
  EXPECT_EQ(data->limitTime(), 90);
  EXPECT_EQ(data->targetScore(), 25);
  EXPECT_EQ(data->minX(), -5);
  EXPECT_EQ(data->maxX(), 5);
  EXPECT_EQ(data->minZ(), 3);
  EXPECT_EQ(data->maxZ(), 400);
  EXPECT_EQ(data->noBugAreaMaxZ(), 0);
}

TEST_F(Battle3DSceneTest, LoadLocalDataReadsTheRecordOfTheMap) {
  TempDir dir;
  dir.Write("Data/Shared/Map/Battle/地图_3.bytes", kGoodRecord);
  // A record cut off in the middle: the file is found, but parsing fails.
  dir.Write("Data/Shared/Map/Battle/地图_4.bytes", "{\"mapId\": 4, ");
  engine::resources::SetRoot(dir.path());

  LogCapture log;
  auto good = scene->LoadLocalData(3);
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->maxZ(), 320.0f);
  EXPECT_TRUE(log.texts().empty());

  EXPECT_EQ(scene->LoadLocalData(5), nullptr);  // no record: silent here, the controller reports it
  EXPECT_TRUE(log.texts().empty());

  // Null again, but this time with a log line from the parser, which tells a broken record from an
  // absent one.
  EXPECT_EQ(scene->LoadLocalData(4), nullptr);
  EXPECT_EQ(log.texts().size(), 1u);
}

}  // namespace
