#pragma once
// The game's HUD screen: steering and attack go to the level controller and the pet.
#include "SingleGame/BattleUIViewController.h"
#include "SingleGame/IMBattleUI.h"

class MBattleController;

class IMBattleUiViewController : public BattleUIViewController, public IMBattleUI {
  ENGINE_COMPONENT(IMBattleUiViewController, BattleUIViewController)
 public:
  // The battle screen's controller as the game's.
  ::MBattleController* MBattleController() const;

  void OnClickLevelList() override;
  void OnOptMove(engine::Vector2 offset) override;
  void OnOptStay(engine::Vector2 /*pos*/) override {}
  void OnOptStop() override;
  void OnOptSkill() override;
  void OnOptAttack() override;
};
