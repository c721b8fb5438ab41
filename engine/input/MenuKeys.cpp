/*
 * Maps each menu action to its keys and lets one taker claim a press: MenuKeyDown skips keys
 * marked used, and UseMenuKey sets the marks, which BeginFrame clears.
 */
#include "engine/input/MenuKeys.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// The returned spans point into these arrays, so they need static storage.
constexpr std::array kSubmit{KeyCode::Return, KeyCode::PadA};
constexpr std::array kCancel{KeyCode::Escape, KeyCode::PadB};
constexpr std::array kMenu{KeyCode::PadStart};
}  // namespace

std::span<const KeyCode> MenuKeyCodes(MenuKey key) {
  switch (key) {
    case MenuKey::Submit: return kSubmit;
    case MenuKey::Cancel: return kCancel;
    case MenuKey::Menu: return kMenu;
  }
  // A value outside the enum has no keys and never reads as down.
  return {};
}

bool MenuKeyDown(const InputSystem& input, MenuKey key) {
  const auto codes = MenuKeyCodes(key);
  return std::any_of(codes.begin(), codes.end(), [&](KeyCode k) { return input.GetKeyDown(k) && !input.Used(k); });
}

void UseMenuKey(InputSystem& input, MenuKey key) {
  for (KeyCode k : MenuKeyCodes(key))
    if (input.GetKeyDown(k)) input.Use(k);
}

}  // namespace engine
