/*
 * Builds node trees from JSON text with Template::Parse and Instantiate, then checks fields,
 * references, error lines and memory use on the result. Most tests share one reflected component,
 * which has a field for each kind of value under test, and a fixture that gives each test its own
 * world and resource folder. A parsed template is a value apart from the world, and Instantiate
 * turns it, or a node already alive, into new nodes. Log lines are captured and counted, so an
 * extra message for the same bad input fails a test as surely as a missing one.
 */
#include "engine/base/Paths.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_math::Near;

namespace {

// A plain struct nested inside a component, read and written through its own Reflect list. The
// default speed of 1 matters: a refused number must leave exactly that value behind.
struct Tuning {
  float speed = 1;
  std::vector<int> steps;
  static void Reflect(Fields<Tuning>& f) { f("speed", &Tuning::speed)("steps", &Tuning::steps); }
};

// The gap at 1 is deliberate test data: an integer the enum can hold but for which there is no
// name to write.
enum class Mood { Calm = 0, Angry = 2 };
ENGINE_ENUM_NAMES(Mood, Calm, Angry)

class Linker : public Component {
  ENGINE_COMPONENT(Linker, Component)
 public:
  Ref<Node> target;
  Ref<Linker> peer;
  Ref<Node> outside;
  Tuning tuning;
  Mood mood = Mood::Calm;
  std::string label;
  Vector3 offset{0};
  Rect area;
  bool flag = false;
  std::shared_ptr<TextAsset> text;
  // Left out of the registered fields below, so only Awake can change it. It tells three cases
  // apart: -1 for Awake not run, 0 for an empty reference, 1 for a reference already filled in.
  int awakeSawTarget = -1;  // what the reference read when Awake ran
  void Awake() override { awakeSawTarget = target ? 1 : 0; }
};
// Templates and log lines use the name TestLinker, not the class name. The order of the fields
// counts too: the error test below expects the message for target before the one for label.
ENGINE_REGISTER_COMPONENT(Linker, "TestLinker") {
  f("target", &Linker::target)("peer", &Linker::peer)("outside", &Linker::outside)("tuning", &Linker::tuning)(
      "mood", &Linker::mood)("label", &Linker::label)("offset", &Linker::offset)("area", &Linker::area)(
      "flag", &Linker::flag)("text", &Linker::text);
}

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template below asks for this text as "Data/hello", without the extension.
    dir.Write("Data/hello.txt", "hi");
    resources::SetRoot(dir.path());
  }
  testing_support::TempDir dir;
  World world;
};

// Reference paths start at the root of the template, not at the node holding the component: "." on
// Body means Pet. A path in a component field, such as peer, names the node and finds the
// component of that type on it.
constexpr const char* kPet = R"({
  "name": "Pet", "layer": 8, "tag": "Player",
  "transform": { "localPosition": [0, 1, 2], "localRotation": [0, 90, 0], "localScale": [2, 2, 2] },
  "components": [ { "type": "TestLinker", "target": "Body/Head", "peer": "Body", "mood": 2, "label": "肥猫",
                    "offset": [1, 2, 3], "area": [0, 0.5, 1, 0.25], "flag": true, "text": "Data/hello",
                    "tuning": { "speed": 2.5, "steps": [1, 2, 3] } } ],
  "children": [
    { "name": "Body", "active": false,
      "components": [ { "type": "TestLinker", "target": ".", "enabled": false } ],
      "children": [ { "name": "Head" } ] }
  ]
})";

TEST_F(Templates, InstantiateBuildsTheTreeWithFieldsAndInternalReferencesBeforeAwake) {
  auto t = Template::Parse(kPet, "Pet");
  ASSERT_TRUE(t);
  Node* pet = Instantiate(*t);
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->layer(), 8);
  EXPECT_EQ(pet->tag(), "Player");
  EXPECT_TRUE(Near(pet->transform()->localPosition(), {0, 1, 2}));
  // A turn of 90 degrees about y takes forward from +z to +x, which shows that the rotation is
  // read as Euler angles in degrees.
  EXPECT_TRUE(Near(pet->transform()->forward(), {1, 0, 0}));
  auto* l = pet->GetComponent<Linker>();
  ASSERT_TRUE(l);
  // Head is built from a child entry deep in the tree, yet the root's Awake already sees it, so
  // references must be resolved before any Awake that may use them.
  EXPECT_EQ(l->awakeSawTarget, 1);
  Node* body = pet->Find("Body");
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(l->target.get(), pet->Find("Body/Head"));
  EXPECT_EQ(l->peer.get(), body->GetComponent<Linker>());
  EXPECT_EQ(body->GetComponent<Linker>()->target.get(), pet);
  EXPECT_FALSE(body->GetComponent<Linker>()->enabled());
  EXPECT_EQ(l->mood, Mood::Angry);
  EXPECT_EQ(l->label, "肥猫");
  EXPECT_TRUE(Near(l->offset, {1, 2, 3}));
  EXPECT_EQ(l->area, Rect(0, 0.5f, 1, 0.25f));
  EXPECT_TRUE(l->flag);
  ASSERT_TRUE(l->text);
  EXPECT_EQ(l->text->text, "hi");
  EXPECT_FLOAT_EQ(l->tuning.speed, 2.5f);
  EXPECT_EQ(l->tuning.steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(Templates, DumpAndReloadGivesTheSameTree) {
  Node* pet = Instantiate(*Template::Parse(kPet, "Pet"));
  Json dumped = ToJson(*pet);
  auto again = Template::Parse(dumped.dump(), "dump");
  ASSERT_TRUE(again);
  Node* copy = Instantiate(*again);
  // The two trees are different nodes, but references are dumped as paths, so equal trees give
  // equal JSON.
  EXPECT_EQ(ToJson(*copy), dumped);
  // The first pet is still alive in the same world and has a Body/Head too. Equal JSON could not
  // reveal a reference to the wrong one, so the pointer is compared.
  EXPECT_EQ(copy->GetComponent<Linker>()->target.get(), copy->Find("Body/Head"));
}

TEST_F(Templates, EnumFieldsAreWrittenByNameAndReadByNameOrNumber) {
  // The text is spliced in as raw JSON, so a name must bring its own quotes while a number or true
  // goes in bare.
  auto build = [&](const std::string& mood) {
    return Instantiate(
        *Template::Parse(R"({"name": "N", "components": [{"type": "TestLinker", "mood": )" + mood + "}]}", "moods"));
  };
  // The expected output is Json rather than a string because the unnamed value 1 must come back as
  // a number, while 2 goes in as a number and comes back as "Angry".
  struct Case {
    const char* mood;
    Mood read;
    Json written;
  };
  // Numbers are what templates held before values had names; 1 has no name of its own.
  for (const auto& [mood, read, written] : {Case{R"("Angry")", Mood::Angry, "Angry"},
                                            {"2", Mood::Angry, "Angry"},
                                            {"0", Mood::Calm, "Calm"},
                                            {"1", Mood{1}, 1}}) {
    Node* n = build(mood);
    EXPECT_EQ(n->GetComponent<Linker>()->mood, read) << mood;
    EXPECT_EQ(ToJson(*n)["components"][0]["mood"], written) << mood;
  }
  // Capture starts after the valid cases, so the count of two covers just the bad name and the bad
  // type, one line each.
  testing_support::LogCapture capture;
  for (const char* mood : {R"("Sleepy")", "true"}) EXPECT_EQ(build(mood)->GetComponent<Linker>()->mood, Mood::Calm);
  ASSERT_EQ(capture.texts().size(), 2u);
  EXPECT_NE(capture.texts()[0].find("unknown value 'Sleepy' (expected one of Calm, Angry)"), std::string::npos);
  EXPECT_NE(capture.texts()[1].find("expected one of Calm, Angry or an integer"), std::string::npos);
}

TEST_F(Templates, InstantiatingALiveSubtreeRemapsInsideReferencesAndKeepsOutsideOnes) {
  Node* elsewhere = world.CreateNode("Elsewhere");
  Node* pet = Instantiate(*Template::Parse(kPet, "Pet"));
  pet->transform()->SetPosition({5, 0, 0});
  auto* l = pet->GetComponent<Linker>();
  // This target is no part of the pet, so the copy must go on pointing at the very same node.
  l->outside = elsewhere;
  // Changed after building, so a copy made from the template's values instead of the live ones
  // would show 2.5.
  l->tuning.speed = 9;

  Node* copy = Instantiate(*pet);
  ASSERT_NE(copy, pet);
  auto* lc = copy->GetComponent<Linker>();
  EXPECT_EQ(lc->target.get(), copy->Find("Body/Head"));
  EXPECT_EQ(lc->peer.get(), copy->Find("Body")->GetComponent<Linker>());
  EXPECT_EQ(lc->outside.get(), elsewhere);
  EXPECT_FLOAT_EQ(lc->tuning.speed, 9);
  EXPECT_TRUE(Near(copy->transform()->position(), {5, 0, 0}));
  EXPECT_FALSE(copy->Find("Body")->activeSelf());

  // Only Body and its child are copied this time. The same target field that was remapped in the
  // full copy now leads out of the copied part, so what counts as inside depends on the node
  // passed in.
  Node* under = Instantiate(*pet->Find("Body"), elsewhere);
  EXPECT_EQ(under->parent(), elsewhere);
  EXPECT_EQ(under->GetComponent<Linker>()->target.get(), pet);  // the root lay outside the copy
}

TEST_F(Templates, BrokenInputGivesErrorLinesAndWhatCanBeBuilt) {
  testing_support::LogCapture capture;
  EXPECT_FALSE(Template::Parse("{ not json", "broken"));
  auto t = Template::Parse(R"({"name": "N", "components": [
      {"type": 1},
      {"type": "NoSuchComponent"},
      {"type": "TestLinker", "target": "Missing/Child", "speed": 3, "label": 7}]})",
                           "odd");
  Node* n = Instantiate(*t);
  ASSERT_TRUE(n);
  auto* l = n->GetComponent<Linker>();
  ASSERT_TRUE(l);
  EXPECT_FALSE(l->target);
  auto errors = capture.texts();
  // One line for the text that does not parse, two for each of the two unknown types (the cause,
  // then the skipped component), and three for the fields of TestLinker: 1 + 4 + 3 = 8.
  ASSERT_EQ(errors.size(), 8u);
  EXPECT_NE(errors[0].find("template 'broken' is not valid JSON"), std::string::npos);
  EXPECT_NE(errors[1].find("unknown component type ''"), std::string::npos);  // a type that is not a name
  EXPECT_NE(errors[3].find("unknown component type 'NoSuchComponent'"), std::string::npos);
  EXPECT_NE(errors[5].find("no node at path 'Missing/Child'"), std::string::npos);
  EXPECT_NE(errors[6].find("expected a string"), std::string::npos);
  // The key speed belongs to the nested tuning struct, not to the component itself. Its line comes
  // last, after those of the registered fields target and label, although it stands between them
  // in the text.
  EXPECT_NE(errors[7].find("unknown field 'speed'"), std::string::npos);
}

// Messages name a node by its path from the root; a path kept for every node would copy a long
// name near the root once per node below it.
TEST_F(Templates, ALongRootNameCostsItsLengthOnceNotOncePerNode) {
  const std::string name(64 * 1024, 'r');
  std::string children;
  for (int i = 0; i < 100; ++i)
    children +=
        std::string(i ? "," : "") +
        R"({"name": "c", "transform": {}, "components": [{"type": "TestLinker"}], "children": [{"name": "g"}]})";
  auto t = Template::Parse(R"({"name": ")" + name + R"(", "children": [)" + children + "]}", "long");
  ASSERT_TRUE(t);
  // Counting starts after parsing, so the template's own storage is left out, and the total is
  // read before the checks below can allocate.
  testing_support::AllocationCounter counter;
  Node* root = Instantiate(*t);
  const auto bytes = counter.bytes();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), name);
  EXPECT_EQ(root->transform()->childCount(), 100);
  // The limit is 8 * 65536 = 524288 bytes. A path stored for each of the 200 nodes below the root
  // would take over 13 million.
  EXPECT_LT(bytes, 8 * name.size());

  testing_support::LogCapture capture;
  ASSERT_TRUE(Instantiate(*Template::Parse(R"({"name": "Top", "children": [{"name": "Mid", "children": [
      {"name": "Leaf", "components": [{"type": "Nope"}, {"type": "TestLinker", "label": 7}]}]}]})",
                                           "paths")));
  const auto errors = capture.texts();
  // Two lines for the unknown type Nope and one for the label that is not a string.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[1].find("template 'paths', Top/Mid/Leaf: component 'Nope' skipped"), std::string::npos);
  EXPECT_NE(errors[2].find("template 'paths', Top/Mid/Leaf: TestLinker"), std::string::npos) << errors[2];
}

TEST_F(Templates, NumbersATypeCannotHoldAreRefusedAndTheFieldKeepsItsValue) {
  testing_support::LogCapture capture;
  auto t = Template::Parse(R"({"name": "N", "components": [{"type": "TestLinker", "mood": 99999999999,
      "offset": [1e39, 2, 3], "tuning": {"speed": 1e300, "steps": [1e30, -1e30, 2.5]}}]})",
                           "huge");
  Node* n = Instantiate(*t);
  ASSERT_TRUE(n);
  auto* l = n->GetComponent<Linker>();
  EXPECT_EQ(l->mood, Mood::Calm);
  // One component out of range refuses the whole vector: the result is (0, 0, 0), not (0, 2, 3).
  EXPECT_EQ(l->offset, Vector3(0));
  EXPECT_EQ(l->tuning.speed, 1.0f);
  // In a list, a refused element still takes up its place, so 2.5 stays at index 2.
  ASSERT_EQ(l->tuning.steps.size(), 3u);
  EXPECT_EQ(l->tuning.steps[2], 2);  // a fraction that fits is cut off as before
  // One line each for mood, offset and speed, and one for each of the two steps that no int can
  // hold.
  EXPECT_EQ(capture.texts().size(), 5u);
  for (const auto& line : capture.texts()) EXPECT_NE(line.find("number out of range"), std::string::npos) << line;

  // Found by fuzzing: engine components given numbers no int can hold, then built and run.
  for (const char* text :
       {R"({"name":"x","layer":1e30,"components":[{"type":"ParticleSystem","maxParticles":1e30}]})",
        R"({"name":"x","components":[{"type":"Slider","minValue":10,"maxValue":-10,"wholeNumbers":true,
               "value":1e30},{"type":"AudioSource","pitch":1e30,"volume":-1e30}],
               "children":[{"name":"c","transform":{"type":"RectTransform","sizeDelta":[1e38,1e38]},
               "components":[{"type":"Canvas","sortingOrder":1e30},{"type":"CanvasScaler",
               "referenceResolution":[0,0],"matchWidthOrHeight":1e30},{"type":"Text","text":"hi",
               "fontSize":2147483647},{"type":"Image","fillAmount":1e30,"imageType":99}]}]})"}) {
    auto fuzzed = Template::Parse(text, "fuzzed");
    ASSERT_TRUE(fuzzed);
    EXPECT_TRUE(Instantiate(*fuzzed));
    // Nothing is checked after this: the test is that the built components get through two frames.
    // The trees stay in the world, so the second text runs beside the first.
    world.RunFrames(2);
  }
}

// A node chain `depth` nodes deep, each the only child of the one before.
std::string Chain(int depth) {
  std::string text;
  // Written with loops, so depth costs no stack here. Chain(3) is N, N, Last, and Chain(1) is Last
  // alone.
  for (int i = 0; i < depth - 1; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Last"})";
  for (int i = 0; i < depth - 1; ++i) text += "]}";
  return text;
}

TEST_F(Templates, NestingTooDeepToBuildIsRefusedWhileParsing) {
  testing_support::LogCapture capture;
  EXPECT_FALSE(Template::Parse(Chain(5000), "Deep"));
  EXPECT_EQ(capture.texts(), std::vector<std::string>{"engine: error: template 'Deep' nests deeper than 256 levels"});

  // Two JSON levels a node: 128 nodes are the deepest chain that is let through.
  capture.Clear();
  // Each node is an object and each list of children an array, so 128 nodes make 128 + 127 = 255
  // levels. One node more would make 257, past the limit of 256.
  auto deepest = Template::Parse(Chain(128), "Deepest");
  ASSERT_TRUE(deepest);
  Node* root = Instantiate(*deepest);
  ASSERT_TRUE(root);
  std::string path = "N";
  // Find starts below the root, so the root's own N is left out: of the 127 nodes named N, 126 are
  // in the path, one from the line above and 125 from here.
  for (int i = 0; i < 125; ++i) path += "/N";
  EXPECT_TRUE(root->Find(path + "/Last"));
  EXPECT_TRUE(capture.texts().empty());
}

TEST_F(Templates, LoadSceneReplacesRootsButKeepsSurvivors) {
  dir.Write("Scene/Level.scene", R"({"roots": [{"name": "Ground"}, {"name": "Pet"}]})");
  resources::SetRoot(dir.path());
  Node* keep = world.CreateNode("Keep");
  keep->SetDontDestroyOnLoad();
  // Held as a Ref because the load destroys the node: a Ref then reads null, while a plain pointer
  // could not be tested.
  Ref<Node> old = world.CreateNode("Old");
  ASSERT_TRUE(world.LoadScene("Scene/Level"));
  EXPECT_FALSE(old);
  EXPECT_TRUE(world.Find("Keep"));
  EXPECT_TRUE(world.Find("Ground"));
  EXPECT_TRUE(world.Find("Pet"));
  testing_support::LogCapture capture;
  EXPECT_FALSE(world.LoadScene("Scene/Nope"));
  EXPECT_EQ(capture.texts().size(), 1u);
}

}  // namespace
