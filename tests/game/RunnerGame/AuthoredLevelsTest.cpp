// The ten shipped levels: each scene carries what the level controller collects, its map record
// parses and its bounds hold the track, and the level configuration covers every level.
#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/ResultTrigger.h"
#include "SingleGame/BattleMapData.h"
#include "SingleGame/BattleResult.h"
#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int kLevels = 10;
// Layer numbers as the scene files store them, compared with each node's "layer" value.
constexpr int kPlayer = 8, kEnemy = 9, kBoss = 10, kBlock = 11, kGround = 12;

// Works on the templates' JSON directly, so a test can check what a scene contains without
// building it. The helpers return pointers into the document they are given, or nullptr when
// nothing matches.
class AuthoredLevels : public ::testing::Test {
 protected:
  // Points the store at the real assets in the source tree rather than a temporary folder.
  AuthoredLevels() { engine::resources::SetRoot(std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets/Resources"); }

  // Returns the first component of the type. The contains check has to come first, because
  // operator[] on a const Json must not be given a missing key.
  static const Json* Component(const Json& node, const std::string& type) {
    if (node.contains("components"))
      for (const Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
  }
  // Looks at direct children only; Path chains these lookups to go deeper.
  static const Json* Child(const Json& node, const std::string& name) {
    if (node.contains("children"))
      for (const Json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
  }
  // Follows a reference path of child names from `root`.
  static const Json* Path(const Json& root, const std::string& path) {
    const Json* at = &root;
    std::size_t start = 0;
    while (at && start <= path.size()) {
      // Without a further slash find gives npos, which min cuts to the path's length. For "A/BC"
      // the pieces are 0 to 1 and 2 to 4; start then becomes 5, past the size of 4, and the loop
      // ends. A missing child makes `at` null and ends it early.
      const std::size_t end = std::min(path.find('/', start), path.size());
      at = Child(*at, path.substr(start, end - start));
      start = end + 1;
    }
    return at;
  }
  // Every node below `node` (itself excluded) that carries a component of `type`.
  static std::vector<const Json*> WithComponent(const Json& node, const std::string& type) {
    std::vector<const Json*> out;
    // A std::function, since the lambda has to call itself by name. A node is added before its
    // descendants, so the result is in document order.
    std::function<void(const Json&)> walk = [&](const Json& n) {
      if (!n.contains("children")) return;
      for (const Json& c : n["children"]) {
        if (Component(c, type)) out.push_back(&c);
        walk(c);
      }
    };
    walk(node);
    return out;
  }
  // Axis 0 is x and 2 is z. A node without a stored position counts as 0, and offsets of its
  // parents are not added.
  static float LocalAxis(const Json& node, int axis) {
    if (!node.contains("transform") || !node["transform"].contains("localPosition")) return 0.0f;
    return node["transform"]["localPosition"][axis].get<float>();
  }

  std::shared_ptr<engine::Template> Scene(int level) {
    // Scene names are padded to two digits, so level 3 loads "03" and level 10 loads "10".
    return engine::resources::Load<engine::Template>(fmt::format("Scene/Battle/场景/{:02d}", level));
  }
  std::shared_ptr<BattleMapData> Map(int level) {
    // Map names are not padded, unlike scene names: level 3 ends in "_3".
    auto text = engine::resources::Load<engine::TextAsset>(fmt::format("Data/Shared/Map/Battle/地图_{}", level));
    if (!text) return nullptr;
    auto record = std::make_shared<BattleMapData>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->text.data());
    // A record that fails to parse gives nullptr just like a missing asset, so callers need a
    // single check.
    return BattleMapData::Parse({bytes, text->text.size()}, *record) ? record : nullptr;
  }
};

TEST_F(AuthoredLevels, EverySceneCarriesThePiecesTheControllerCollectsOnTheirLayers) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(fmt::format("level {}", level));
    auto scene = Scene(level);
    ASSERT_TRUE(scene);
    const Json& root = scene->json();
    const Json* look = Component(root, "MBattle3DScene");
    ASSERT_TRUE(look);
    EXPECT_EQ((*look)["m_MapId"], level);
    // Index 3 is the alpha, so a colour left fully transparent fails here.
    EXPECT_GT((*look)["fogColor"][3].get<float>(), 0.0f);
    EXPECT_GT((*look)["ambientColor"][3].get<float>(), 0.0f);
    // The markers are stored as reference paths, and each must lead to a node in the same scene.
    for (const char* marker : {"leftDown", "rightTop"}) EXPECT_TRUE(Path(root, (*look)[marker])) << marker;

    const Json* rig = Child(root, "CameraRig");
    // Asserted rather than expected, because the next lines dereference both results.
    ASSERT_TRUE(rig && Component(*rig, "WMBCamera"));
    EXPECT_TRUE(Path(root, (*Component(*rig, "WMBCamera"))["camPos2"])) << "boss view";
    EXPECT_EQ(WithComponent(*rig, "Camera").size(), 1u);

    const Json* items = Child(root, "逻辑物件");
    ASSERT_TRUE(items);
    const auto pets = WithComponent(*items, "PlayerEntity");
    const auto bosses = WithComponent(*items, "BossEntity");
    // Exactly one pet and one boss; the asserts also guard the [0] lookups that follow.
    ASSERT_EQ(pets.size(), 1u);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ((*pets[0])["layer"], kPlayer);
    EXPECT_EQ((*bosses[0])["layer"], kBoss);
    const Json& petEntity = *Component(*pets[0], "PlayerEntity");
    for (const char* ref : {"feverFX", "smokeFX", "skinnedMesh"}) EXPECT_TRUE(Path(root, petEntity[ref])) << ref;
    EXPECT_TRUE(petEntity.contains("m_Speed")) << "each level sets its run speed";
    EXPECT_FALSE((*Component(*bosses[0], "BossEntity"))["isCanAttack"].get<bool>()) << "the boss strikes on its timer";
    // The pet's first collider is the trigger the fat grows; a solid one carries it on the ground.
    EXPECT_EQ((*pets[0])["components"][1]["type"], "BoxCollider");
    // Index 1 pins the collider's place in the component list, so inserting a component ahead of
    // it fails the test.
    EXPECT_TRUE((*pets[0])["components"][1]["isTrigger"].get<bool>());

    const auto enemies = WithComponent(*items, "EnemyEntity");
    const auto blocks = WithComponent(*items, "BlockEntity");
    EXPECT_GE(enemies.size(), 2u);
    EXPECT_GE(blocks.size(), 1u);
    EXPECT_GE(WithComponent(*items, "ItemEntity").size(), 5u);
    EXPECT_GE(WithComponent(*items, "SpringPlateEntity").size(), 1u);
    EXPECT_GE(WithComponent(*items, "TripEntity").size(), 1u);
    EXPECT_GE(WithComponent(*items, "WinStepTrigger").size(), 3u);
    for (const Json* e : enemies) EXPECT_EQ((*e)["layer"], kEnemy) << (*e)["name"];
    for (const Json* b : blocks) {
      EXPECT_EQ((*b)["layer"], kBlock) << (*b)["name"];
      // WithComponent leaves out the block itself, so these four or more bodies are all nodes
      // below it.
      EXPECT_GE(WithComponent(*b, "RigidBody").size(), 4u) << "pieces of " << (*b)["name"];
    }
    // One winning finish line; every losing trigger is a water pit that splashes.
    int wins = 0, pits = 0;
    // Each trigger is either the win or a pit. A losing trigger without a water effect fails, and
    // so does a scene with no winning line or with two.
    for (const Json* t : WithComponent(*items, "ResultTrigger")) {
      if ((*Component(*t, "ResultTrigger"))["win"].get<bool>()) {
        ++wins;
        continue;
      }
      ++pits;
      EXPECT_TRUE(Component(*t, "WaterEffectControl")) << (*t)["name"];
    }
    EXPECT_EQ(wins, 1);
    if (level >= 7) EXPECT_GE(pits, 1) << "the later levels have water pits";
    const Json* ground = Path(root, "Scenery/GroundCollider");
    ASSERT_TRUE(ground);
    EXPECT_EQ((*ground)["layer"], kGround);
  }
}

// Building a scene resolves every component type, reference path and asset it names; a miss is
// an error line.
TEST_F(AuthoredLevels, EverySceneBuildsWithoutAnErrorAndItsRolesFindTheirModels) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(fmt::format("level {}", level));
    // Created before the world so that it catches everything logged while the scene is built. It
    // is new for each level, so one level's errors are not reported again for the next.
    testing_support::LogCapture log;
    engine::World world{std::make_unique<engine::SimulatedClock>(0.02)};
    auto scene = Scene(level);
    ASSERT_TRUE(scene);
    engine::Node* root = engine::Instantiate(*scene);
    ASSERT_TRUE(root);
    // Runs one frame so that errors logged in the first update are caught too, not only those from
    // instantiation.
    world.Frame();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
    auto* look = root->GetComponent<MBattle3DScene>();
    ASSERT_TRUE(look && look->logicItemsParent() && look->battleCamera());
    engine::Node* items = look->logicItemsParent()->node();
    ASSERT_EQ(items->GetComponentsInChildren<PlayerEntity>().size(), 1u);
    PlayerEntity* pet = items->GetComponentsInChildren<PlayerEntity>()[0];
    EXPECT_TRUE(pet->rc() && pet->skinnedMesh && pet->feverFX && pet->smokeFX);
    for (EnemyEntity* enemy : items->GetComponentsInChildren<EnemyEntity>())
      EXPECT_TRUE(enemy->rc() && enemy->skinnedMesh);
  }
}

TEST_F(AuthoredLevels, MapRecordsParseAndTheirBoundsHoldTheTrack) {
  testing_support::LogCapture log;
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(fmt::format("level {}", level));
    auto map = Map(level);
    auto scene = Scene(level);
    ASSERT_TRUE(map && scene);
    EXPECT_EQ(map->mapId(), level);
    const Json& root = scene->json();
    const Json& look = *Component(root, "MBattle3DScene");
    const Json& leftDown = *Path(root, look["leftDown"]);
    const Json& rightTop = *Path(root, look["rightTop"]);
    // Exact equality is intended: the map record and the scene's corner markers must carry the
    // same numbers, and moving a marker means updating the record.
    EXPECT_EQ(map->minX(), LocalAxis(leftDown, 0));
    EXPECT_EQ(map->maxX(), LocalAxis(rightTop, 0));
    EXPECT_EQ(map->minZ(), LocalAxis(leftDown, 2));
    EXPECT_EQ(map->maxZ(), LocalAxis(rightTop, 2));
    const Json& items = *Child(root, "逻辑物件");
    for (const char* kind : {"PlayerEntity", "EnemyEntity", "BlockEntity", "ItemEntity", "BossEntity"})
      for (const Json* n : WithComponent(items, kind)) {
        // Only x and z are checked, on local positions, and an entity exactly on a bound passes.
        EXPECT_GE(LocalAxis(*n, 0), map->minX()) << (*n)["name"];
        EXPECT_LE(LocalAxis(*n, 0), map->maxX()) << (*n)["name"];
        EXPECT_GE(LocalAxis(*n, 2), map->minZ()) << (*n)["name"];
        EXPECT_LE(LocalAxis(*n, 2), map->maxZ()) << (*n)["name"];
      }
  }
  EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

TEST_F(AuthoredLevels, LaterLevelsHaveMoreObstaclesAndAHeavierBoss) {
  int previousHp = 0;
  std::size_t previousPieces = 0;
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(fmt::format("level {}", level));
    const Json& items = *Child(Scene(level)->json(), "逻辑物件");
    const int hp = (*Component(*WithComponent(items, "BossEntity")[0], "BossEntity"))["maxHp"];
    // Boss health must rise at every level, while the piece count below may stay level: 5 pieces
    // after 5 pass, but equal health fails. Starting from 0 also makes level 1 need a positive
    // health.
    EXPECT_GT(hp, previousHp);
    const std::size_t pieces = WithComponent(items, "EnemyEntity").size() + WithComponent(items, "BlockEntity").size();
    EXPECT_GE(pieces, previousPieces);
    previousHp = hp;
    previousPieces = pieces;
  }
}

// A level built as the battle screen builds it, on the simulated clock at 60 frames a second.
class PlayedLevel : public AuthoredLevels {
 protected:
  // Builds a level and runs one frame, but does not start the battle, so a test can move the pet
  // before calling GameStart. Returns nullptr when the level configuration cannot be loaded.
  MBattleController* Build(int level) {
    auto configTemplate = engine::resources::Load<engine::Template>("Scene/Battle/LevelConfig");
    if (!configTemplate) return nullptr;
    auto* config = engine::Instantiate(*configTemplate)->GetComponent<MBattleDataConfig>();
    auto data = std::make_shared<GameBattleData>();
    data->level = level;
    // The level number doubles as the map number, as the scene checks above require of m_MapId.
    data->mapId = level;
    MBattleController* battle = BattleLevelBuilder::Build(data, 1, nullptr, config);
    world.Frame();
    return battle;
  }
  // Runs frames until `done` holds or the simulated seconds are used up. It does not say which
  // happened, so callers check the condition again afterwards.
  void RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = world.time().time + seconds;
    while (!done() && world.time().time < end) world.Frame();
  }

  testing_support::LogCapture log;
  engine::World world{std::make_unique<engine::SimulatedClock>(1.0 / 60.0)};
};

// The pet set down in front of the boss: the boss's first blow comes on its timer, 1.5 s + 0.3 s
// after they met, not at the touch.
TEST_F(PlayedLevel, TheBossStrikesFirstOnItsTimer) {
  MBattleController* battle = Build(1);
  ASSERT_TRUE(battle && battle->me() && battle->boss());
  PlayerEntity* pet = battle->me();
  const engine::Vector3 boss = battle->boss()->transform()->position();
  // Keeps the boss's x and starts 3 units short in z, so the pet runs straight into it.
  pet->transform()->SetPosition({boss.x, 0.0f, boss.z - 3.0f});
  battle->GameStart();
  // Stops at the frame in which the pet takes the boss as its target; the delay is measured from
  // there.
  RunUntil([&] { return pet->curTargetBoss; }, 5.0);
  ASSERT_TRUE(pet->curTargetBoss);
  const double met = world.time().time;
  const int hp = pet->hp();
  RunUntil([&] { return pet->hp() != hp; }, 5.0);
  // 1.5 s and 0.3 s make 1.8 s, and the tolerance of 0.05 s is three frames at 60 a second. A blow
  // landing at the touch would give a value near 0.
  EXPECT_NEAR(world.time().time - met, 1.8, 0.05);
}

// The pet set down in the lane of a water pit runs in: it splashes and the level is lost.
TEST_F(PlayedLevel, APetRunningIntoAWaterPitSplashesAndIsLost) {
  // Level 7 is the first that the scene checks require to have a pit.
  MBattleController* battle = Build(7);
  ASSERT_TRUE(battle && battle->me());
  ResultTrigger* pit = nullptr;
  for (ResultTrigger* t :
       battle->MBattle3DScene()->logicItemsParent()->node()->GetComponentsInChildren<ResultTrigger>())
    if (!t->win) pit = t;
  ASSERT_TRUE(pit);
  PlayerEntity* pet = battle->me();
  const engine::Vector3 at = pit->transform()->position();
  // In line with the pit in x and 2.5 units before it in z, so running ahead is enough to reach
  // it.
  pet->transform()->SetPosition({at.x, 0.0f, at.z - 2.5f});
  battle->GameStart();
  pet->UpdateFever(1.0f);  // fever does not save it
  RunUntil([&] { return battle->battleFinished(); }, 3.0);
  EXPECT_TRUE(pet->dead());
  EXPECT_FALSE(battle->GetBattleResult()->win);
  // The splash is looked up among the world's root nodes by the start of its name; rfind with
  // position 0 matches only at the beginning.
  EXPECT_TRUE(std::any_of(world.roots().begin(), world.roots().end(),
                          [](const auto& n) { return n->name().rfind("SplashFX", 0) == 0 && !n->destroyed(); }));
}

// The pet set down before the boss with the fat of a level's good path, and the fight watched for
// three seconds, through the slide to the centre line and the boss's first blow: what is drawn of
// the pet stays in front of what is drawn of the boss (which faces it, so its front is its near z).
TEST_F(PlayedLevel, ThePetFightsTheBossAtTheFrontOfItsBody) {
  // Gives the nearest and farthest z of a role's renderer bounds. A role with no renderers keeps
  // the starting values, so the gap stays huge and fails the upper limit instead of passing
  // unnoticed.
  const auto depth = [](const engine::Node* role) {
    float nearZ = 1e9f, farZ = -1e9f;
    for (const engine::Renderer* r : role->GetComponentsInChildren<engine::Renderer>()) {
      nearZ = std::min(nearZ, r->bounds().min().z);
      farZ = std::max(farZ, r->bounds().max().z);
    }
    return std::make_pair(nearZ, farZ);
  };
  struct Case {
    int level;
    float fat;
  };
  // Level 1 runs with and without added fat, the others with more fat at later levels, so the
  // distance is checked for different body sizes.
  for (const Case c : {Case{1, 0.0f}, Case{1, 1.2f}, Case{5, 1.4f}, Case{10, 1.45f}}) {
    SCOPED_TRACE(fmt::format("level {} fat {}", c.level, c.fat));
    MBattleController* battle = Build(c.level);
    ASSERT_TRUE(battle && battle->me() && battle->boss());
    PlayerEntity* pet = battle->me();
    BossEntity* boss = battle->boss();
    const engine::Vector3 at = boss->transform()->position();
    // One unit to the side of the boss, so that the slide to the centre line is part of the fight.
    pet->transform()->SetPosition({at.x + 1.0f, 0.0f, at.z - 6.0f});
    battle->GameStart();
    pet->UpdateFat(c.fat, false);
    RunUntil([&] { return pet->curTargetBoss; }, 5.0);
    ASSERT_TRUE(pet->curTargetBoss);
    float gap = 1e9f;
    // 180 frames are 3 s, which leaves room for the boss's first blow about 1.8 s after they meet.
    for (int frame = 0; frame < 180; ++frame) {
      world.Frame();
      // The boss's near side minus the pet's far side: 10.0 and 9.8 give a gap of 0.2, and a
      // negative value means the bodies overlap. The smallest gap of all frames is kept, so a
      // single overlapping frame fails the case.
      gap = std::min(gap, depth(boss->node()).first - depth(pet->node()).second);
    }
    EXPECT_GE(gap, 0.0f);
    EXPECT_LT(gap, 0.5f) << "and close enough to fight";
    EXPECT_LT(pet->hp(), static_cast<int>(pet->weight())) << "the boss's blow reached it";
    // All cases share one world, so this battle is removed before the next is built.
    world.Destroy(battle->node());
  }
}

TEST_F(AuthoredLevels, TheLevelConfigurationCoversEveryMap) {
  auto config = engine::resources::Load<engine::Template>("Scene/Battle/LevelConfig");
  ASSERT_TRUE(config);
  const Json* data = Component(config->json(), "MBattleDataConfig");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["maxLevel"], kLevels);
  EXPECT_EQ((*data)["loopMaxLevel"], kLevels);
  // Asserted before the loop, which indexes every entry.
  ASSERT_EQ((*data)["levels"].size(), static_cast<std::size_t>(kLevels));
  // Levels count from 1 and the array from 0, so entry 0 must be level 1 and entry 9 level 10.
  for (int level = 1; level <= kLevels; ++level) EXPECT_EQ((*data)["levels"][level - 1]["level"], level);
}

}  // namespace
