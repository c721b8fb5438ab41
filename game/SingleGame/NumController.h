#pragma once
// The coin and diamond counter of the battle screen: follows the user's coin and diamond changes.
#include "Common/NumShow.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class NumController : public engine::Component {
  ENGINE_COMPONENT(NumController, engine::Component)
 public:
  engine::Ref<NumShow> coinText;
  engine::Ref<NumShow> diamondText;

  // `card` is not shown.
  void Init(int coin, int diamond, int card);
  void UpdateCoinText(float coin);
  void UpdateDiamondText(int diamond);

  void Start() override;
  void OnDestroy() override;

 private:
  int m_CoinHandler = 0;
  int m_DiamondHandler = 0;
};
