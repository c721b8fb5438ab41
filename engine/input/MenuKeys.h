#pragma once
// The keys that work a screen without a pointer, from the keyboard and game pads alike:
//  - Submit presses the screen's main button: Return or a pad's A;
//  - Cancel goes back or closes: Escape or a pad's B;
//  - Menu opens the settings: a pad's Start.
#include "engine/input/Input.h"

#include <span>

namespace engine {

enum class MenuKey { Submit, Cancel, Menu };

std::span<const KeyCode> MenuKeyCodes(MenuKey key);
// A key of `key` went down this frame and nobody has used it yet.
bool MenuKeyDown(const InputSystem& input, MenuKey key);
// Marks this frame's presses of `key` as used.
void UseMenuKey(InputSystem& input, MenuKey key);

}  // namespace engine
