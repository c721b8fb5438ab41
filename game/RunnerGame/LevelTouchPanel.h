#pragma once
// The touch controls of a running level on their own canvas: the steering pad starts the run on
// its first touch and steers the pet, and once the pet meets the boss the attack button takes the
// pad's place. It listens to the level controller for that swap, and reports input to it only
// through the controller's own operations (GameStart, OptPlayerMove, OptPlayerStopMove,
// OptPlayerAttack), as the battle HUD does.
#include "RunnerGame/IMBattleController.h"
#include "SingleGame/IBattleControllerView.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

class BattleAttackBtn;
class JoyPad;
class MBattleController;

class LevelTouchPanel : public engine::Component, public IMBattleController, public IBattleControllerView {
  ENGINE_COMPONENT(LevelTouchPanel, engine::Component)
 public:
  // The template of the panel, a screen-space overlay canvas.
  static constexpr const char* TemplatePath = "Scene/Battle/UI/LevelTouchPanel";

  engine::Ref<JoyPad> joyPad;
  engine::Ref<BattleAttackBtn> battleAttackBtn;

  // Drives `controller` and becomes its listener.
  void Init(MBattleController* controller);
  MBattleController* controller() const;

  void OnBattleStart() override;
  void UpdateWeight(RoleEntity* role, float weight) override;
  void HidePlayerInfo(RoleEntity* role) override;
  void OnTimeOut() override;
  void OnTriggerBoss() override;
  NumInfoUi* AddNumInfo(int itemScore, engine::Transform* itemTransform, engine::Vector3 targetUVPos, bool moveUp,
                        bool follow) override;

 private:
  void OnMove(engine::Vector2 offset);
  void ShowPad(bool pad);

  engine::Ref<MBattleController> m_Controller;
};
