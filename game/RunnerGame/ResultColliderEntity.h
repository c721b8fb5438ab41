#pragma once
// A judging zone: widgets that stay inside long enough are declared won (a win zone) or lost.
// Triggers below the zone report to it as well as its own.
#include "SingleGame/ColliderEntity.h"
#include "engine/core/Object.h"

#include <map>
#include <vector>

namespace engine {
class Collider;
}
class TriggerWidgetEntity;

class ResultColliderEntity : public ColliderEntity {
  ENGINE_COMPONENT(ResultColliderEntity, ColliderEntity)
 public:
  enum ResultOverride { FailOverrideWin = 0, WinOverrideFail = 1, NoOveeride = 2 };

  bool isTrigger() const override { return true; }
  virtual float resultJudgeTime() const { return winCollider ? winResultJudgeTime : loseResultJudgeTime; }
  bool active() const;
  // Widgets now inside, in order of entry.
  const std::vector<engine::Ref<TriggerWidgetEntity>>& widgets() const { return m_Npcs; }

  void Active();
  void Disactive();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  virtual void OnEnterCol(engine::Collider* col);
  virtual void OnStayCol(engine::Collider* col);
  virtual void OnExitCol(engine::Collider* col);

 public:
  bool winCollider = false;
  ResultOverride resultOverride = FailOverrideWin;

 private:
  void EnterRule(engine::Collider* col);

  std::vector<engine::Ref<TriggerWidgetEntity>> m_Npcs;
  // Keyed by identity only: an entry is read for a widget that is listed, hence alive.
  std::map<const TriggerWidgetEntity*, int> m_NpcEnterCount;
  std::map<const TriggerWidgetEntity*, float> m_NpcEnterTime;

 public:
  float winResultJudgeTime = 2.2f;
  float loseResultJudgeTime = 0.2f;
};
ENGINE_ENUM_NAMES(ResultColliderEntity::ResultOverride, FailOverrideWin, WinOverrideFail, NoOveeride)
