/*
 * Checks how layer names, gravity and ignored layer pairs are read from
 * ProjectSettings/Physics.json, and how ignored pairs then filter contacts. The settings tests put
 * a file in a temporary data folder, reload and query LayerMask and Physics. The contact tests set
 * the pairs directly, step the simulated world and read what a ContactRecorder noted. The settings
 * outlive a test, so the fixture reloads them when it ends.
 */
#include "PhysicsTestScene.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "engine/base/Paths.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;
using namespace physics_testing;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

using Log = std::vector<std::string>;

// Every test leaves the settings as the project's file has them.
class Layers : public PhysicsTest {
 protected:
  void TearDown() override {
    // The override goes first; a reload before it would read the temporary folder again.
    paths::ResetOverrides();
    PhysicsSettings::Reload();
  }
  // With null no file is written, but one left by an earlier call stays and would be read.
  void UseSettings(const char* json) {
    if (json) dir.Write("ProjectSettings/Physics.json", json);
    paths::SetDataPath(dir.path());
    PhysicsSettings::Reload();
  }
  void OnLayer(Component* c, int layer) { c->node()->SetLayer(layer); }

  TempDir dir;
};

TEST_F(Layers, TheProjectsSettingsNameTheGamesLayers) {
  PhysicsSettings::Reload();
  const std::pair<const char*, int> expected[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},   {"UI", 5},     {"Player", 8},
      {"Enemy", 9},   {"Boss", 10},         {"Block", 11},         {"Ground", 12}, {"Widget", 13}};
  for (const auto& [name, layer] : expected) {
    EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
  // Layer 3 has no name and 32 is past the last layer, 31; both give an empty name and not an
  // error.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // The unknown name adds no bit, so the mask is 256 + 512 = 768.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy", "Nothing"}), (1 << 8) | (1 << 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

TEST_F(Layers, SettingsComeFromTheDataFolder) {
  UseSettings(R"({ "gravity": [0, -5, 0], "layers": { "8": "Hero", "31": "Last" },
                   "ignoreCollisions": [["Hero", "Default"]] })");
  EXPECT_EQ(LayerMask::NameToLayer("Hero"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Last"), 31);
  EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);  // built in
  // The file lists the pair once, as Hero and Default, yet it holds in both orders. Layer 8 still
  // meets itself.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  // The fixture's world was made before these settings were loaded, so a new one is made to start
  // with them.
  World fresh{std::make_unique<SimulatedClock>(0.02)};
  EXPECT_EQ(Physics::gravity(), Vector3(0, -5, 0));
}

TEST_F(Layers, AMissingOrBrokenFileGivesOneErrorAndTheDefaults) {
  const char* cases[] = {
      nullptr,  // no file
      "{ \"layers\": ",
      R"([1, 2])",
      R"({ "layers": { "40": "Far" } })",
      R"({ "layers": { "8": "" } })",
      R"({ "layers": { "8": "Twice", "9": "Twice" } })",
      R"({ "gravity": [0, "down", 0] })",
      R"({ "gravity": [0, 1e308, 0] })",  // past any float
      R"({ "gravity": [0, -1e6, 0] })",   // a float, but no level stays on its track
      R"({ "layers": { "8": "Hero" }, "ignoreCollisions": [["Hero", "Nobody"]] })",
      R"({ "ignoreCollisions": [["Default"]] })",
  };
  // The null case has to stay first. The later ones overwrite the same file and nothing deletes
  // it, so a null after them would read the previous text.
  for (const char* json : cases) {
    SCOPED_TRACE(json ? json : "no file");
    LogCapture log;
    UseSettings(json);
    const auto errors = log.texts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Physics.json"), std::string::npos);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // One case names layer 8 Hero correctly and fails on its ignored pair. The file is refused as
    // a whole, so the good entry does not take effect either.
    EXPECT_EQ(LayerMask::NameToLayer("Hero"), -1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
    EXPECT_EQ(PhysicsSettings::Get().gravity(), Vector3(0, -9.81f, 0));
  }
}

// The settings are read only from inside the data folder once links are resolved.
TEST_F(Layers, SettingsLinkedOutOfTheDataFolderAreNotRead) {
  namespace fs = std::filesystem;
  // The data folder is one level down, which leaves room for a sibling folder that is outside it.
  // Both copies have the same text, so a case's result depends on where its link leads.
  const fs::path data = dir.path() / "Assets";
  const char* hero = R"({ "layers": { "8": "Hero" } })";
  dir.Write("elsewhere/Physics.json", hero);
  dir.Write("Assets/Other/Physics.json", hero);
  struct Case {
    const char* name;
    fs::path target, link;
    bool read;
  };
  const Case cases[] = {
      {"file link out", dir.path() / "elsewhere/Physics.json", data / "ProjectSettings/Physics.json", false},
      {"folder link out", dir.path() / "elsewhere", data / "ProjectSettings", false},
      {"link that stays inside", data / "Other/Physics.json", data / "ProjectSettings/Physics.json", true},
  };
  paths::SetDataPath(data);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all deletes a link without following it, so the targets survive for the next case.
    fs::remove_all(data / "ProjectSettings");
    fs::create_directories(c.link.parent_path());
    fs::create_symlink(c.target, c.link);
    LogCapture log;
    PhysicsSettings::Reload();
    EXPECT_EQ(LayerMask::NameToLayer("Hero"), c.read ? 8 : -1);
    EXPECT_EQ(log.texts().size(), c.read ? 0u : 1u);
  }
}

TEST_F(Layers, IgnoredLayerPairsNeitherReportNorCollide) {
  Physics::IgnoreLayerCollision(8, 9);
  // The boxes span x from -0.5 to 0.5 and from 0 to 1, so they overlap from the start and just the
  // filter keeps the log empty.
  auto* pet = Box("pet", {0, 0, 0}, Motion::Kinematic, true);
  auto* food = Box("food", {0.5f, 0, 0}, Motion::Static, true);
  OnLayer(pet, 8);
  OnLayer(food, 9);
  auto* ground = Box("ground", {20, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  auto* crate = Box("crate", {20, 1, 0}, Motion::Dynamic, false, Vector3(1.0f), true);
  OnLayer(ground, 9);
  OnLayer(crate, 8);
  auto* petLog = Record(pet);
  // 50 frames of 0.02 s are one second, in which a free fall covers about 4.9 units. A crate that
  // landed would rest at y = 0.5.
  Step(50);
  EXPECT_TRUE(petLog->Take().empty());
  EXPECT_LT(crate->transform()->position().y, -1.0f);  // fell through

  Physics::IgnoreLayerCollision(8, 9, false);
  Step();
  EXPECT_EQ(petLog->Take(), Log{"TriggerEnter:food"});
  // A node moved onto an ignored layer leaves its pairs.
  Physics::IgnoreLayerCollision(9, 10);
  // The pet still overlaps the food, which stayed on layer 9; the exit comes from the layer change
  // alone.
  OnLayer(pet, 10);
  Step();
  EXPECT_EQ(petLog->Take(), Log{"TriggerExit:food"});
}

TEST_F(Layers, EachColliderOfABodyIsFilteredByItsOwnLayer) {
  Physics::IgnoreLayerCollision(8, 9);
  auto* ground = Box("ground", {0, -0.5f, 0}, Motion::Static, false, {10, 1, 10});
  OnLayer(ground, 9);
  auto* sensor = Box("sensor", {10, 0, 0}, Motion::Static, true, {4, 4, 4});
  OnLayer(sensor, 9);
  auto* sensorLog = Record(sensor);

  // The ghost hangs below the foot and passes through the ground; the foot lands.
  Node* body = world.CreateNode("body");
  body->transform()->SetPosition({0, 3, 0});
  body->AddComponent<RigidBody>();
  Node* foot = world.CreateNode("foot", body);
  foot->AddComponent<BoxCollider>();
  foot->SetLayer(10);
  Node* ghost = world.CreateNode("ghost", body);
  ghost->transform()->SetLocalPosition({0, -2, 0});
  ghost->AddComponent<BoxCollider>();
  ghost->SetLayer(8);
  Step(150);
  // The ground's top is at 0, so the foot rests with its centre at 0.5. A ghost that collided
  // would hold the body up at 2.5.
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);

  // Both children inside the sensor: only the foot's layer meets the sensor's.
  body->GetComponent<RigidBody>()->SetUseGravity(false);
  // The foot is now at y = 1 and the ghost at -1, both within the sensor's -2 to 2. Without
  // gravity the body stays there.
  body->transform()->SetPosition({10, 1, 0});
  Step();
  EXPECT_EQ(sensorLog->Take(), Log{"TriggerEnter:foot"});
}

}  // namespace
