#pragma once
// A buff that expires once more than its lifetime of battle time has passed since it was made.
// The battle clock stands at 0 before the battle starts, so no such buff expires then.
#include "SingleGame/BattleBuff.h"

class BattleBuffLifeTime : public BattleBuff {
 public:
  BattleBuffLifeTime(BattleController* controller, RoleEntity* role, float lifeTime);

  float curTime() const;
  float totalTime() const { return m_TotalTime; }
  // 1 without a lifetime, otherwise in [0, 1].
  float progress() const;

  bool expired() const override { return curTime() > m_TotalTime; }
  // Expires as soon as any battle time has passed since the buff was made.
  void SetExpired() override { m_TotalTime = 0.0f; }

 private:
  float BattleTime() const;

  float m_StartTime;
  float m_TotalTime;
};
