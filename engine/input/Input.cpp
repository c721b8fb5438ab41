/*
 * Turns queued input events into the state a frame reads: keys, mouse, stick axes and touches.
 * Queue filters events and stores them; BeginFrame drops the last frame's one-frame flags, takes
 * the queue over and runs its events in order through Apply, which updates the state. An event
 * queued during a frame therefore shows only after the next BeginFrame. The name tables at the top
 * tie enum values to strings by position.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Indexed by KeyCode value, so the order has to follow the enum. The assert below compares only
// the counts, so a new key must go at the same place in both lists.
constexpr const char* kKeyNames[] = {"None",      "A",         "B",          "C",           "D",
                                     "E",         "F",         "G",          "H",           "I",
                                     "J",         "K",         "L",          "M",           "N",
                                     "O",         "P",         "Q",          "R",           "S",
                                     "T",         "U",         "V",          "W",           "X",
                                     "Y",         "Z",         "Alpha0",     "Alpha1",      "Alpha2",
                                     "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
                                     "Alpha8",    "Alpha9",    "Space",      "Return",      "Escape",
                                     "Backspace", "Tab",       "LeftArrow",  "RightArrow",  "UpArrow",
                                     "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
                                     "F1",        "F2",        "F3",         "F4",          "F5",
                                     "F6",        "F7",        "F8",         "F9",          "F10",
                                     "F11",       "F12",       "PadA",       "PadB",        "PadX",
                                     "PadY",      "PadBack",   "PadStart",   "PadLeft",     "PadRight",
                                     "PadUp",     "PadDown"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(KeyCode::Count));
constexpr const char* kAxisNames[] = {"LeftX", "LeftY"};
static_assert(std::size(kAxisNames) == static_cast<std::size_t>(PadAxis::Count));
}  // namespace

PadAxis PadAxisFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kAxisNames); ++i)
    if (name == kAxisNames[i]) return static_cast<PadAxis>(i);
  // Count doubles as "not found"; Queue drops an axis event that carries it.
  return PadAxis::Count;
}

const char* PadAxisName(PadAxis axis) {
  auto i = static_cast<std::size_t>(axis);
  return i < std::size(kAxisNames) ? kAxisNames[i] : "?";
}

KeyCode KeyCodeFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
    if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
  // The text "None" and an unknown name give the same result, so a caller cannot tell them apart.
  return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
  auto i = static_cast<std::size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

InputSystem& InputSystem::Of(World& world) {
  if (auto* s = world.GetSystem<InputSystem>()) return *s;
  return *world.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::Queue(const InputEvent& e) {
  // The key indexes the state arrays in Apply. Pointer and axis events carry None by default and
  // pass.
  if (e.key >= KeyCode::Count) return;
  // std::clamp in Apply would let a NaN through, so values that are not finite stop here. Finite
  // ones out of range are accepted and clamped later: 1.5 becomes 1.
  if (e.type == InputEvent::Type::Axis && (e.axis >= PadAxis::Count || !std::isfinite(e.value))) return;
  m_queue.push_back(e);
}

bool InputSystem::anyKeyDown() const {
  // m_down covers pad buttons too, as they are keys; touches do not count.
  return m_mouseDown || std::any_of(m_down.begin(), m_down.end(), [](bool b) { return b; });
}

void InputSystem::BeginFrame(World& world) {
  // Presses, releases and used marks last one frame. Held keys, axes and the mouse position carry
  // over until an event changes them.
  m_down.fill(false);
  m_up.fill(false);
  m_used.fill(false);
  m_mouseDown = m_mouseUp = false;
  // Touches that ended last frame are gone; the rest start this frame stationary.
  std::erase_if(m_touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : m_touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.0f);
  }
  m_frameEvents.clear();
  // Swapping leaves m_queue empty, so an event the observer queues during the loop waits for the
  // next frame and does not disturb the vector being walked.
  m_frameEvents.swap(m_queue);
  for (const auto& e : m_frameEvents) {
    if (m_observer) m_observer(world.time().frameCount, e);
    Apply(e);
  }
}

void InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      // A repeated KeyDown for a held key is no new press. Down and up within one frame set both
      // m_down and m_up and leave the key not held.
      if (!m_held[Index(e.key)]) m_down[Index(e.key)] = true;
      m_held[Index(e.key)] = true;
      return;
    case T::KeyUp:
      if (m_held[Index(e.key)]) m_up[Index(e.key)] = true;
      m_held[Index(e.key)] = false;
      return;
    case T::Axis: m_axes[static_cast<std::size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f); return;
    default: break;
  }
  // Any negative id is handled as the mouse, which has no entry in m_touches.
  if (e.pointerId < 0) {
    m_mousePosition = e.position;
    if (e.type == T::PointerDown) {
      m_mouseDown = !m_mouseHeld;
      m_mouseHeld = true;
    } else if (e.type == T::PointerUp || e.type == T::PointerCancel) {
      m_mouseUp = m_mouseHeld;
      m_mouseHeld = false;
    }
    return;
  }
  // Ended touches stay listed until the next BeginFrame. Skipping them lets a finger that lifts
  // and lands again in one frame start a new touch under the same id.
  auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) {
    return t.fingerId == e.pointerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  if (e.type == T::PointerDown) {
    if (it != m_touches.end()) {
      log::Warning("touch " + std::to_string(e.pointerId) + " went down twice; treating as a move");
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      return;
    }
    m_touches.push_back({e.pointerId, e.position, Vector2(0.0f), TouchPhase::Began});
    return;
  }
  if (it == m_touches.end()) return;  // a move or up for a finger we never saw go down
  // Deltas add up over the frame: moves from x 10 to 14 to 20 give 10.
  it->deltaPosition += e.position - it->position;
  it->position = e.position;
  if (e.type == T::PointerMove) {
    // A touch that moves in its first frame stays Began, so readers do not miss its start.
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
  } else {
    it->phase = e.type == T::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
  }
}

bool InputSystem::PointerPosition(int pointerId, Vector2& position) const {
  if (pointerId == -1) {
    position = m_mousePosition;
    return true;
  }
  for (const Touch& t : m_touches)
    if (t.fingerId == pointerId) {
      position = t.position;
      return true;
    }
  return false;
}

// Returns a copy, which later frames leave unchanged. A bad index gives a default Touch with
// finger id 0 and phase Began, so check touchCount first.
Touch Input::GetTouch(int index) {
  const auto& t = Sys().touches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    log::Error("touch index " + std::to_string(index) + " out of range");
    return {};
  }
  return t[static_cast<std::size_t>(index)];
}

}  // namespace engine
