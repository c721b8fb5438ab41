#pragma once
// What the level controller and the pet tell the battle HUD.
class RoleEntity;

class IMBattleController {
 public:
  virtual ~IMBattleController() = default;
  virtual void OnBattleStart() = 0;
  // The pet's weight in kilograms.
  virtual void UpdateWeight(RoleEntity* role, float weight) = 0;
  // The floating weight label of `role` goes away.
  virtual void HidePlayerInfo(RoleEntity* role) = 0;
  virtual void OnTimeOut() = 0;
  // The pet met the boss: the attack button replaces the steering pad.
  virtual void OnTriggerBoss() = 0;
};
