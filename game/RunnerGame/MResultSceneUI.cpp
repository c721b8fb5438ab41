/*
 * Places the optional effect half a screen height up, at depth -19, after the base panel wakes.
 */
#include "RunnerGame/MResultSceneUI.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"

ENGINE_REGISTER_COMPONENT(MResultSceneUI) { ENGINE_FIELD(fx); }

void MResultSceneUI::Awake() {
  ResultSceneUI::Awake();
  if (fx) fx->transform()->SetLocalPosition({0.0f, static_cast<float>(engine::Screen::height() / 2), -19.0f});
}
