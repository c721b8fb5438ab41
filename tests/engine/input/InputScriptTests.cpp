/*
 * Records the input events a world sees, saves them as a script, replays them into a second world
 * and expects the same events on the same frames. The other half feeds the parser faulty texts and
 * expects no script and a single log line naming the fault. Both runs of the replay test go
 * through one helper, which differs only in the callback that queues events before each frame.
 */
#include "engine/input/InputScript.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Floats are compared exactly, with no tolerance, so saving must write enough digits to bring back
// the same float. All fields count whatever the event type, including those the type does not use.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.key == b.key && a.pointerId == b.pointerId && a.position.x == b.position.x &&
         a.position.y == b.position.y && a.axis == b.axis && a.value == b.value;
}

// What a world's input saw, frame by frame, while `queue` fed it for `frames` frames.
template <class Queue>
std::vector<ScriptedInput> Observe(int frames, Queue queue) {
  // A new world for each call starts the frame count over and carries no input state from the
  // recording into the replay.
  World world;
  InputSystem& in = InputSystem::Of(world);
  std::vector<ScriptedInput> seen;
  in.SetObserver([&](long frame, const InputEvent& e) { seen.push_back({frame, e}); });
  for (int i = 0; i < frames; ++i) {
    // Queued before the frame runs, so events queued at count 0 are observed on frame 1.
    queue(world.time().frameCount, in);
    world.Frame();
  }
  return seen;
}

TEST(InputScript, ARecordedRunSavedAndReplayedFeedsTheSameEventsOnTheSameFrames) {
  auto live = [](long before, InputSystem& in) {
    if (before == 0) in.PointerDown(0, {540.25f, 300.1f});
    if (before > 0 && before < 5) in.PointerMove(0, {540.25f + before * 13.7f, 300.1f});
    if (before == 5) {
      in.PointerUp(0, {600, 300});
      in.KeyDown(KeyCode::S);
      in.Axis(PadAxis::LeftX, 0.123456789f);
    }
    if (before == 7) {
      // No press of this key came before, yet the release must still be observed and recorded.
      in.KeyUp(KeyCode::PadStart);
      in.Axis(PadAxis::LeftY, -1.0f);
    }
  };
  const auto recorded = Observe(10, live);
  // One press, four moves (counts 1 to 4), three events at count 5 and two at count 7.
  ASSERT_EQ(recorded.size(), 10u);

  testing_support::TempDir dir;
  ASSERT_TRUE(InputScript{recorded}.Save(dir.path() / "run.json"));
  auto loaded = InputScript::Load(dir.path() / "run.json");
  ASSERT_TRUE(loaded);
  InputScriptPlayer player(*loaded);
  // Scripts number frames from 1, while the count passed in is that of the frames already run,
  // hence the + 1.
  const auto replayed = Observe(10, [&](long before, InputSystem& in) { player.QueueFrame(before + 1, in); });
  EXPECT_TRUE(player.finished());
  // Fatal on a mismatch, since the loop below indexes both lists by the same i.
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_EQ(replayed[i].frame, recorded[i].frame) << i;
    EXPECT_TRUE(SameEvent(replayed[i].event, recorded[i].event)) << i;
  }
}

TEST(InputScript, TextThatIsNotAScriptIsOneErrorLineAndNoScript) {
  // The second string is only a part of the expected message, so a case can leave out the rest of
  // the wording.
  struct Case {
    const char* text;
    const char* says;
  };
  // Event numbers in the messages count from 0. Frames may repeat, as the recording above has
  // three events on one frame, but may not go back, as from 5 to 4. A position of 1e300 is a valid
  // JSON number but too large for a float, so it counts as not finite.
  const Case cases[] = {
      {"", "is not valid JSON"},
      {"[1, 2]", "is not an input script"},
      {R"({"inputScript": 2, "events": []})", "is not an input script"},
      {R"({"inputScript": 1, "events": [7]})", "event 0 is not an object"},
      {R"({"inputScript": 1, "events": [{"frame": 0, "type": "down", "pointer": 0, "x": 1, "y": 1}]})",
       "event 0 has no frame of 1 or more"},
      {R"({"inputScript": 1, "events": [{"frame": 1e30, "type": "down", "pointer": 0, "x": 1, "y": 1}]})",
       "event 0 has no frame"},
      {R"({"inputScript": 1, "events": [{"frame": 5, "type": "up", "pointer": 0, "x": 1, "y": 1},
                                        {"frame": 4, "type": "up", "pointer": 0, "x": 1, "y": 1}]})",
       "event 1 goes back in frames"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "wave", "pointer": 0, "x": 1, "y": 1}]})",
       "event 0 has no known type"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "keyDown", "key": "Hyper"}]})",
       "event 0 names no known key"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "down", "pointer": -7, "x": 1, "y": 1}]})",
       "event 0 has no pointer id"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "move", "pointer": 0, "x": "a", "y": 1}]})",
       "event 0 has no finite position"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "move", "pointer": 0, "x": 1e300, "y": 1}]})",
       "event 0 has no finite position"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "axis", "axis": "RightZ", "value": 0}]})",
       "event 0 names no known axis"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "axis", "axis": "LeftX", "value": 1.5}]})",
       "event 0 has no axis value from -1 to 1"},
      {R"({"inputScript": 1, "events": [{"frame": 1, "type": "axis", "axis": "LeftY"}]})", "event 0 has no axis value"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one belongs to this text alone.
    testing_support::LogCapture log;
    EXPECT_FALSE(InputScript::Parse(c.text, "t.json")) << c.text;
    const auto errors = log.texts();
    ASSERT_EQ(errors.size(), 1u) << c.text;
    // The name passed to Parse serves only as a label in the message here; the text comes from the
    // table.
    EXPECT_NE(errors[0].find("input script 't.json' "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
  testing_support::LogCapture log;
  // A file that cannot be read ends as faulty text does: no script and one line.
  EXPECT_FALSE(InputScript::Load("/nonexistent/petrun/run.json"));
  EXPECT_EQ(log.texts().size(), 1u);
}

}  // namespace
