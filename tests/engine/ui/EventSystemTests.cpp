/*
 * Drives an event system with scripted mouse and touch input and checks which handlers run, in
 * what order, and what lies under a pointer. A test builds its nodes, runs a frame, sends pointer
 * input and runs another frame before it looks at the results. Recorder components append to one
 * shared log, so events from different nodes and pointers can be compared as a single sequence,
 * while button clicks are counted by name in the fixture. Pointer id -1 stands for the mouse and
 * ids from 0 up for fingers.
 */
#include "UIFixture.h"

#include "engine/core/ReflectionJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;
using ui_testing::UIFixture;

namespace {

// One log for the whole process, returned by reference so that recorders can append and tests can
// clear it midway. It outlives a single test, which is why the fixture empties it on construction.
std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

// Writes "Node:Event(pointerId)" for every pointer event it gets.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
  ENGINE_COMPONENT(PointerRecorder, Component)
 public:
  void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }

 protected:
  void Note(const char* what, const PointerEventData& e) {
    // Only the node's own name is logged, not its path, so nodes recorded in one test need
    // different names to be told apart.
    EventLog().push_back(node()->name() + ":" + what + "(" + std::to_string(e.pointerId) + ")");
  }
};
ENGINE_REGISTER_COMPONENT(PointerRecorder) {}

// Writes to the same log as PointerRecorder, so a test can see where drag events fall between
// presses, exits and releases.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_COMPONENT(DragRecorder, Component)
 public:
  std::vector<PointerEventData> drags;
  void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(PointerEventData& e) override {
    // Keeps a copy for each step, so a test can still compare the deltas and flags of earlier
    // steps once the frame is over.
    drags.push_back(e);
    Note("Drag", e);
  }
  void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    EventLog().push_back(node()->name() + ":" + what + "(" + std::to_string(e.pointerId) + ")");
  }
};
ENGINE_REGISTER_COMPONENT(DragRecorder) {}

// Throws what is no std::exception from its click.
class ThrowingClick : public Component, public IPointerClickHandler {
  ENGINE_COMPONENT(ThrowingClick, Component)
 public:
  void OnPointerClick(PointerEventData&) override { throw 42; }
};
// The second argument is the type name that the expected error message shows for this component.
ENGINE_REGISTER_COMPONENT(ThrowingClick, "TestThrowingClick") {}

class Events : public UIFixture {
 protected:
  Events() {
    EventLog().clear();
    canvas = MakeCanvas("Canvas");
    eventSystem = MakeEventSystem();
  }

  // A button with a recorder, counting its clicks in clicks[name].
  Button* MakeButton(const std::string& name, const Rect& r, Node* parent = nullptr) {
    Image* img = ImageBox(parent ? parent : canvas->node(), name, r);
    img->node()->AddComponent<PointerRecorder>();
    auto* b = img->node()->AddComponent<Button>();
    // The name is captured by value because the listener outlives this call. A button never
    // clicked reads as 0, since the map creates missing entries with that count.
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  // Press and release reach the event system in the same frame, with no move before them, so the
  // press alone has to place the pointer.
  void Tap(int id, Vector2 p) {
    input().PointerDown(id, p);
    input().PointerUp(id, p);
    world.Frame();
  }

  Canvas* canvas;
  EventSystem* eventSystem;
  std::map<std::string, int> clicks;
};

TEST_F(Events, HandlersThatThrowAnythingAreReportedAndTheNextTapStillWorks) {
  Button* ok = MakeButton("OK", {100, 100, 200, 100});
  ok->node()->AddComponent<ThrowingClick>();
  // Added after the counting listener from MakeButton, so the click is counted before this one
  // throws.
  ok->onClick.AddListener([] { throw 42; });
  world.Frame();
  // The second round shows that the throws left no stuck press behind: the count rises again and a
  // fresh capture holds the same two errors.
  for (int tap = 1; tap <= 2; ++tap) {
    LogCapture log;
    Tap(-1, {150, 150});
    EXPECT_EQ(clicks["OK"], tap);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "engine: error: onClick of Button on 'Canvas/OK' failed: unknown exception",
                  "engine: error: OnPointerClick of TestThrowingClick on 'Canvas/OK' failed: unknown exception",
              }));
  }
}

TEST_F(Events, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
  MakeButton("OK", {100, 100, 200, 100});
  world.Frame();
  EXPECT_EQ(EventSystem::current(), eventSystem);

  Tap(-1, {150, 150});  // down and up within one frame
  EXPECT_EQ(clicks["OK"], 1);
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"OK:Enter(-1)", "OK:Down(-1)", "OK:Up(-1)", "OK:Click(-1)"}));

  EventLog().clear();
  // No Enter is logged for this press because the mouse has been over the button since the tap
  // above.
  input().PointerDown(-1, {150, 150});
  world.Frame();
  input().PointerMove(-1, {600, 600});
  input().PointerUp(-1, {600, 600});
  world.Frame();
  EXPECT_EQ(clicks["OK"], 1);  // released elsewhere: the up still reaches the button, the click does not
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"OK:Down(-1)", "OK:Exit(-1)", "OK:Up(-1)"}));

  input().PointerDown(0, {600, 600});
  input().PointerMove(0, {150, 150});
  input().PointerUp(0, {150, 150});
  world.Frame();
  EXPECT_EQ(clicks["OK"], 1);  // pressed elsewhere
}

TEST_F(Events, MouseAndSeveralTouchesAreTrackedIndependently) {
  MakeButton("A", {0, 0, 100, 100});
  MakeButton("B", {500, 0, 100, 100});
  world.Frame();
  input().PointerDown(0, {50, 50});
  input().PointerDown(1, {550, 50});
  world.Frame();
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject(1));
  // The mouse has sent no input yet, so it is over nothing even though two fingers are down.
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject(-1));

  Tap(-1, {60, 60});  // the mouse clicks A while both fingers are down
  EXPECT_EQ(clicks["A"], 1);
  input().PointerUp(0, {50, 50});
  input().PointerMove(1, {40, 40});  // finger 1 slides from B onto A and lifts there
  input().PointerUp(1, {40, 40});
  world.Frame();
  // One click came from the mouse and one from finger 0. Finger 1 lifts over A too but was pressed
  // on B, so it adds none.
  EXPECT_EQ(clicks["A"], 2);
  EXPECT_EQ(clicks["B"], 0);
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));  // lifted fingers are over nothing
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject(-1));  // the mouse stays where it is

  // Keeps only B's lines, which leaves the story of finger 1 free of the mouse and finger 0 events
  // on A.
  std::vector<std::string> b;
  std::copy_if(EventLog().begin(), EventLog().end(), std::back_inserter(b),
               [](const std::string& s) { return s[0] == 'B'; });
  EXPECT_EQ(b, (std::vector<std::string>{"B:Enter(1)", "B:Down(1)", "B:Exit(1)", "B:Up(1)"}));
  EXPECT_NE(std::find(EventLog().begin(), EventLog().end(), "A:Click(0)"), EventLog().end());
  EXPECT_EQ(std::find(EventLog().begin(), EventLog().end(), "A:Click(1)"), EventLog().end());
}

TEST_F(Events, AGraphicThatIsNoRaycastTargetLetsTheClickThroughToTheButtonBehind) {
  MakeButton("OK", {100, 100, 200, 100});
  // Created after the button on the same canvas, so it lies in front of it and covers the button's
  // whole area.
  Image* cover = ImageBox(canvas->node(), "Cover", {0, 0, 1080, 1920});
  cover->SetRaycastTarget(false);
  world.Frame();
  Tap(-1, {150, 150});
  EXPECT_EQ(clicks["OK"], 1);

  cover->SetRaycastTarget(true);
  Tap(-1, {150, 150});
  EXPECT_EQ(clicks["OK"], 1);
  // Hits are listed front to back: the cover comes first, and the button is still found behind it.
  const auto hits = eventSystem->RaycastAll({150, 150});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].node.get(), cover->node());
  EXPECT_EQ(hits[1].node->name(), "OK");
}

TEST_F(Events, NonInteractableButtonsAndGroupsIgnoreClicksButStillBlock) {
  Button* ok = MakeButton("OK", {100, 100, 200, 100});
  world.Frame();
  ok->interactable = false;
  Tap(-1, {150, 150});
  EXPECT_EQ(clicks["OK"], 0);
  EXPECT_EQ(ok->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(ok->targetGraphic->crossFadeColor(), ok->colors.disabledColor);

  ok->interactable = true;
  // The group sits on the canvas node, above the button, so this checks that the setting reaches
  // descendants while the button's own flag is true.
  auto* group = canvas->node()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(-1, {150, 150});
  EXPECT_EQ(clicks["OK"], 0);

  group->interactable = true;
  Tap(-1, {150, 150});
  EXPECT_EQ(clicks["OK"], 1);
  world.Frame();
  EXPECT_EQ(ok->targetGraphic->crossFadeColor(), ok->colors.highlightedColor);  // the mouse is still over it
}

TEST_F(Events, GroupsThatDoNotBlockAndDisabledRaycastersLetPointersThrough) {
  MakeButton("Behind", {0, 0, 500, 500});
  // Both buttons fill the same rectangle, so only the canvas sorting order decides which one is
  // hit first.
  Canvas* front = MakeCanvas("Front", 3);
  Button* top = MakeButton("Top", {0, 0, 500, 500}, front->node());
  world.Frame();
  EXPECT_EQ(eventSystem->RaycastAll({10, 10})[0].node.get(), top->node());  // the higher sorting order first

  top->node()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(eventSystem->RaycastAll({10, 10})[0].node->name(), "Behind");
  // Top already lets rays through, so turning off the raycaster of the canvas that holds Behind
  // leaves nothing to hit. No frame runs in between: RaycastAll sees the changes at once.
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_TRUE(eventSystem->RaycastAll({10, 10}).empty());
}

TEST_F(Events, DragsStartPastTheThresholdAndGoToTheDragHandlerFoundOnPress) {
  Image* pad = ImageBox(canvas->node(), "Pad", {0, 0, 500, 500});
  pad->node()->AddComponent<PointerRecorder>();
  auto* drag = pad->node()->AddComponent<DragRecorder>();
  world.Frame();
  input().PointerDown(0, {100, 100});
  input().PointerMove(0, {105, 100});  // within 10 px: not yet a drag
  world.Frame();
  input().PointerMove(0, {120, 100});
  input().PointerMove(0, {900, 100});  // off the pad: the drag stays with it
  input().PointerUp(0, {900, 100});
  world.Frame();
  // The move to 120 is 20 px from the press and starts the drag, giving BeginDrag and Drag
  // together. The move to 900 logs the Exit before its Drag.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Pad:Enter(0)", "Pad:Down(0)", "Pad:BeginDrag(0)", "Pad:Drag(0)",
                                                  "Pad:Exit(0)", "Pad:Drag(0)", "Pad:Up(0)", "Pad:EndDrag(0)"}));
  ASSERT_EQ(drag->drags.size(), 2u);
  EXPECT_EQ(drag->drags[0].pressPosition, Vector2(100, 100));
  // Measured from the previous move, not from the press: 120 - 105 = 15.
  EXPECT_EQ(drag->drags[0].delta, Vector2(15, 0));
  EXPECT_TRUE(drag->drags[1].dragging);
  EXPECT_EQ(drag->drags[1].pointerDrag.get(), pad->node());
}

TEST_F(Events, ADragTakenByAnAncestorEndsTheButtonPressWithoutAClick) {
  Node* list = Box(canvas->node(), "List", {0, 0, 1080, 1000})->node();
  list->AddComponent<DragRecorder>();
  MakeButton("Item", {100, 100, 200, 100}, list);
  world.Frame();
  input().PointerDown(0, {150, 150});
  // Moves 30 px, enough for a drag, yet stays inside the item, which spans y 100 to 200. The
  // missing click is therefore due to the drag and not to leaving the button.
  input().PointerMove(0, {150, 180});
  input().PointerUp(0, {150, 180});
  world.Frame();
  EXPECT_EQ(clicks["Item"], 0);
  // The item gets its Up as soon as the list takes the drag, before the first Drag and not at the
  // release. Its Exit comes last, when the finger lifts.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Item:Enter(0)", "Item:Down(0)", "List:BeginDrag(0)", "Item:Up(0)",
                                                  "List:Drag(0)", "List:EndDrag(0)", "Item:Exit(0)"}));
}

TEST_F(Events, EnterAndExitStopAtTheCommonAncestor) {
  Image* a = ImageBox(canvas->node(), "A", {0, 0, 400, 400});
  a->node()->AddComponent<PointerRecorder>();
  Image* inner = ImageBox(a->node(), "Inner", {0, 0, 100, 100});
  inner->node()->AddComponent<PointerRecorder>();
  Image* b = ImageBox(canvas->node(), "B", {500, 0, 100, 100});
  b->node()->AddComponent<PointerRecorder>();
  world.Frame();
  input().PointerMove(-1, {300, 300});
  input().PointerMove(-1, {50, 50});
  input().PointerMove(-1, {550, 50});
  world.Frame();
  // Going from A into its child logs no exit for A, because A is an ancestor of the new target.
  // Leaving for B exits the child first and then A, before B is entered.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"A:Enter(-1)", "Inner:Enter(-1)", "Inner:Exit(-1)", "A:Exit(-1)",
                                                  "B:Enter(-1)"}));
}

TEST_F(Events, HitsFollowTheCanvasScaleAndTheCameraCanvasPlacement) {
  Screen::SetSize(540, 960);
  MakeButton("OK", {100, 100, 200, 100});  // canvas units: screen pixels (50, 50) to (150, 100)
  Node* cam = world.CreateNode("Camera");
  // x and y are the middle of the 540x960 screen, which lines the camera's view up with the screen
  // rectangles worked out here.
  cam->transform()->SetPosition({270, 480, -10});
  Canvas* camCanvas = MakeCanvas("CameraCanvas");
  camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  camCanvas->worldCamera = cam;
  MakeButton("Far", {800, 1600, 200, 200}, camCanvas->node());  // screen (400, 800) to (500, 900)
  world.Frame();
  // 10 pixels past the button's scaled right edge at 150, so a hit here would mean the scale was
  // applied wrongly.
  Tap(-1, {160, 60});
  EXPECT_EQ(clicks["OK"], 0);
  Tap(-1, {60, 60});
  EXPECT_EQ(clicks["OK"], 1);
  Tap(0, {450, 850});
  EXPECT_EQ(clicks["Far"], 1);
}

TEST_F(Events, HandlersMayTurnTheEventSystemOffOrDestroyTheirNodeMidEvent) {
  Button* off = MakeButton("Off", {0, 0, 100, 100});
  off->onClick.AddListener([this] { eventSystem->SetEnabled(false); });
  Button* gone = MakeButton("Gone", {500, 0, 100, 100});
  // Destroys the button's node while its own click is being dispatched. The counting listener was
  // added earlier and has already run.
  gone->onClick.AddListener([&] { world.DestroyImmediate(gone->node()); });
  world.Frame();

  Tap(-1, {550, 50});
  EXPECT_EQ(clicks["Gone"], 1);
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject(-1));  // what it was over is gone

  Tap(0, {50, 50});
  EXPECT_EQ(clicks["Off"], 1);
  EXPECT_EQ(EventSystem::current(), nullptr);
  // With the event system off, the same tap must change nothing, so the count stays at 1.
  Tap(0, {50, 50});
  EXPECT_EQ(clicks["Off"], 1);
}

}  // namespace
