#include "SingleGame/NumController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(NumController) {
  f("coinText", &NumController::coinText);
  f("diamondText", &NumController::diamondText);
}

void NumController::Init(int coin, int diamond, int /*card*/) {
  if (NumShow* c = coinText.get()) c->set_num(static_cast<float>(coin));
  if (NumShow* d = diamondText.get()) d->set_num(static_cast<float>(diamond));
}

void NumController::UpdateCoinText(float coin) {
  if (NumShow* c = coinText.get()) c->set_num(coin);
}

void NumController::UpdateDiamondText(int diamond) {
  if (NumShow* d = diamondText.get()) d->set_num(static_cast<float>(diamond));
}

void NumController::Start() { engine::Component::Start(); }

void NumController::OnDestroy() { engine::Component::OnDestroy(); }
