#pragma once
// Keys, the mouse and touches. Every source (the desktop window, input scripts, tests) queues
// events on the world's InputSystem; they take effect together at the start of the next frame,
// so a whole frame sees one consistent state. Screen positions are pixels with the origin at the
// bottom-left corner and y up.
//
// Pointer ids: the mouse is -1, touches are 0, 1, ... (a touch's finger id).
//
// Game pads: their buttons are keys (PadA, PadStart, the d-pad as PadLeft, ...), the left stick is
// two axes from -1 to 1 (right and up positive), as every connected pad last moved them.
#include "engine/core/World.h"
#include "engine/math/Vector.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The keys read best in their groups.
// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeft, PadRight, PadUp, PadDown,
  Count
};
// clang-format on

// "Space", "A", "LeftArrow", ...; None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

enum class PadAxis { LeftX, LeftY, Count };

// "LeftX", "LeftY"; Count for an unknown name.
PadAxis PadAxisFromName(std::string_view name);
const char* PadAxisName(PadAxis axis);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// One input event as sources queue it.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, Axis };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int pointerId = -1;
  Vector2 position{0.0f};
  PadAxis axis = PadAxis::LeftX;
  float value = 0.0f;  // an axis' new position, -1..1
};

class InputSystem final : public WorldSystem {
 public:
  // The world's input system, added on first use.
  static InputSystem& Of(World& world);

  void Queue(const InputEvent& e);
  void KeyDown(KeyCode k) { Queue({InputEvent::Type::KeyDown, k, -1, {}}); }
  void KeyUp(KeyCode k) { Queue({InputEvent::Type::KeyUp, k, -1, {}}); }
  void PointerDown(int id, Vector2 p) { Queue({InputEvent::Type::PointerDown, KeyCode::None, id, p}); }
  void PointerMove(int id, Vector2 p) { Queue({InputEvent::Type::PointerMove, KeyCode::None, id, p}); }
  void PointerUp(int id, Vector2 p) { Queue({InputEvent::Type::PointerUp, KeyCode::None, id, p}); }
  void Axis(PadAxis a, float v) { Queue({InputEvent::Type::Axis, KeyCode::None, -1, {}, a, v}); }

  // Sees every event as it is applied, with the frame it applies to (recording input scripts).
  void SetObserver(std::function<void(long frame, const InputEvent&)> observer) { m_observer = std::move(observer); }

  SystemOrder order() const override { return SystemOrder::Input; }
  void BeginFrame(World& world) override;

  bool GetKey(KeyCode k) const { return m_held[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return m_down[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return m_up[Index(k)]; }
  bool anyKeyDown() const;
  // Where a stick axis stands, -1..1.
  float GetAxis(PadAxis a) const { return a < PadAxis::Count ? m_axes[static_cast<std::size_t>(a)] : 0.0f; }

  // A key press taken by whoever acted on it this frame (a panel closed by Escape), so that what
  // looks at the frame's keys afterwards (the window's quit key) leaves it alone.
  void Use(KeyCode k) { m_used[Index(k)] = true; }
  bool Used(KeyCode k) const { return m_used[Index(k)]; }

  // The mouse (button 0 only: the one finger of a desktop).
  bool mouseHeld() const { return m_mouseHeld; }
  bool mouseDown() const { return m_mouseDown; }
  bool mouseUp() const { return m_mouseUp; }
  Vector2 mousePosition() const { return m_mousePosition; }

  // Touches that exist this frame, in order of arrival; ended ones are reported for one frame.
  const std::vector<Touch>& touches() const { return m_touches; }
  // Where a pointer is this frame: the mouse (-1) always has a position, a touch while it exists.
  bool PointerPosition(int pointerId, Vector2& position) const;
  // The events applied at the start of this frame, in order (a tap that went down and up within
  // one frame shows here even though no touch state saw it begin).
  const std::vector<InputEvent>& frameEvents() const { return m_frameEvents; }

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  void Apply(const InputEvent& e);

  std::vector<InputEvent> m_queue;
  std::vector<InputEvent> m_frameEvents;
  std::function<void(long, const InputEvent&)> m_observer;
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> m_held{}, m_down{}, m_up{}, m_used{};
  std::array<float, static_cast<std::size_t>(PadAxis::Count)> m_axes{};
  bool m_mouseHeld = false, m_mouseDown = false, m_mouseUp = false;
  Vector2 m_mousePosition{0.0f};
  std::vector<Touch> m_touches;
};

// Static access to the current world's input.
struct Input {
  static bool GetKey(KeyCode k) { return Sys().GetKey(k); }
  static bool GetKeyDown(KeyCode k) { return Sys().GetKeyDown(k); }
  static bool GetKeyUp(KeyCode k) { return Sys().GetKeyUp(k); }
  static bool anyKeyDown() { return Sys().anyKeyDown(); }
  static bool GetMouseButton(int button) { return button == 0 && Sys().mouseHeld(); }
  static bool GetMouseButtonDown(int button) { return button == 0 && Sys().mouseDown(); }
  static bool GetMouseButtonUp(int button) { return button == 0 && Sys().mouseUp(); }
  static Vector2 mousePosition() { return Sys().mousePosition(); }
  static int touchCount() { return static_cast<int>(Sys().touches().size()); }
  static Touch GetTouch(int index);

 private:
  static InputSystem& Sys() { return InputSystem::Of(World::current()); }
};

}  // namespace engine
