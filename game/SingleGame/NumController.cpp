/*
 * Mirrors the user's coin and diamond totals into two number displays. Start subscribes to the
 * static GameUser events and then fetches the current totals once; from there on the handlers pass
 * on each announced change, until OnDestroy removes both by the ids kept since Start.
 */
#include "SingleGame/NumController.h"

#include "SingleGame/Game.h"
#include "SingleGame/GameUser.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(NumController) {
  ENGINE_FIELD(coinText);
  ENGINE_FIELD(diamondText);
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

void NumController::Start() {
  engine::Component::Start();
  // Weak: a change announced after this counter is gone must not reach it.
  engine::Ref<NumController> self(this);
  m_CoinHandler = GameUser::onUpdateCoin.Add([self](float coin) {
    if (self) self->UpdateCoinText(coin);
  });
  m_DiamondHandler = GameUser::onUpdateDiamond.Add([self](int diamond) {
    if (self) self->UpdateDiamondText(diamond);
  });
  // The handlers run only when a change is announced, so the totals as they stand now are fetched
  // here. Without a game or a user the texts keep what they showed.
  if (GameUser* user = Game::Instance() ? Game::Instance()->user() : nullptr) {
    UpdateCoinText(user->coin());
    UpdateDiamondText(user->diamond());
  }
}

void NumController::OnDestroy() {
  GameUser::onUpdateCoin.Remove(m_CoinHandler);
  GameUser::onUpdateDiamond.Remove(m_DiamondHandler);
  engine::Component::OnDestroy();
}
