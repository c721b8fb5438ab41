/*
 * Counts how many colliders of each widget are inside the zone, times the widget's stay and tells
 * it the result once the time is up. Awake routes the triggers of child relays into the same
 * handlers as the zone's own, so the count holds only while enters and exits come in pairs. An
 * enter lists the widget with a fresh clock, Update advances the clock and judges, and the exit of
 * its last collider takes it off the list.
 */
#include "RunnerGame/ResultColliderEntity.h"

#include "RunnerGame/TriggerWidgetEntity.h"
#include "SingleGame/ColliderTrigger.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

#include <fmt/format.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ResultColliderEntity) {
  ENGINE_FIELD(winCollider);
  ENGINE_FIELD(resultOverride);
  ENGINE_FIELD(winResultJudgeTime);
  ENGINE_FIELD(loseResultJudgeTime);
}

namespace {

// The widget a collider belongs to, when it is in play.
TriggerWidgetEntity* WidgetOf(engine::Collider* col) {
  if (!col) return nullptr;
  TriggerWidgetEntity* widget = col->node()->GetComponentInParent<TriggerWidgetEntity>();
  return widget && widget->state() != TriggerWidgetEntity::State_Disactive ? widget : nullptr;
}

}  // namespace

// The zone keeps no flag of its own: it is active while its collider is enabled, so without a
// collider it is never active.
bool ResultColliderEntity::active() const {
  engine::Collider* col = Collider();
  return col && col->enabled();
}

void ResultColliderEntity::Active() {
  if (engine::Collider* col = Collider()) col->SetEnabled(true);
}

void ResultColliderEntity::Disactive() {
  if (engine::Collider* col = Collider()) col->SetEnabled(false);
}

void ResultColliderEntity::Awake() {
  ColliderEntity::Awake();
  // A relay can outlive the zone, so its handlers hold a Ref and test it before each call.
  engine::Ref<ResultColliderEntity> self(this);
  for (ColliderTrigger* relay : node()->GetComponentsInChildren<ColliderTrigger>(true)) {
    relay->onTriggerEnter = [self](engine::Collider* other) {
      if (self) self->OnTriggerEnter(other);
    };
    relay->onTriggerExit = [self](engine::Collider* other) {
      if (self) self->OnTriggerExit(other);
    };
  }
}

void ResultColliderEntity::OnTriggerEnter(engine::Collider* other) {
  // The widget is listed before the hook runs, so an override of OnEnterCol already finds it in
  // widgets().
  EnterRule(other);
  OnEnterCol(other);
}

void ResultColliderEntity::OnTriggerStay(engine::Collider* other) { OnStayCol(other); }

// The bookkeeping sits in OnExitCol itself, so an override must call the base or the widget stays
// listed.
void ResultColliderEntity::OnTriggerExit(engine::Collider* other) { OnExitCol(other); }

void ResultColliderEntity::OnEnterCol(engine::Collider* col) { (void)col; }

void ResultColliderEntity::OnStayCol(engine::Collider* col) { (void)col; }

void ResultColliderEntity::EnterRule(engine::Collider* col) {
  if (!battleController()) return;
  TriggerWidgetEntity* widget = WidgetOf(col);
  if (!widget) return;
  // A further collider of a listed widget only raises the count and leaves the clock running:
  // after two enters and one exit the count is 1 and the widget is still inside.
  if (std::find(m_Npcs.begin(), m_Npcs.end(), widget) != m_Npcs.end()) {
    ++m_NpcEnterCount[widget];
    return;
  }
  // Leaving does not remove the map entries, so a widget that comes back needs its clock set to
  // zero here.
  m_NpcEnterTime[widget] = 0.0f;
  m_NpcEnterCount[widget] = 1;
  m_Npcs.emplace_back(widget);
}

void ResultColliderEntity::OnExitCol(engine::Collider* col) {
  TriggerWidgetEntity* widget = WidgetOf(col);
  if (!widget) return;
  int& count = m_NpcEnterCount[widget];
  // An exit without a counted enter starts from 0 and is held there instead of going to -1.
  count = std::max(count - 1, 0);
  if (count > 0) return;
  std::erase(m_Npcs, widget);
  widget->OnExitResultCol();
}

void ResultColliderEntity::Update() {
  ColliderEntity::Update();
  std::erase(m_Npcs, nullptr);  // widgets destroyed while inside
  const float dt = engine::Time::deltaTime();
  // A result callback may move widgets in or out of the zone: walk a copy.
  const std::vector<engine::Ref<TriggerWidgetEntity>> inside = m_Npcs;
  for (const auto& ref : inside) {
    TriggerWidgetEntity* widget = ref.get();
    if (!widget) continue;
    float& t = m_NpcEnterTime[widget];
    switch (widget->state()) {
      case TriggerWidgetEntity::State_Disactive: break;
      case TriggerWidgetEntity::State_Win:
        // Only a losing zone with FailOverrideWin takes a win back; WinOverrideFail is the mirror
        // case below, and NoOveeride leaves both results standing.
        if (resultOverride != FailOverrideWin || winCollider) break;
        if (t >= loseResultJudgeTime)
          widget->OnLose();
        else
          t += dt;
        break;
      case TriggerWidgetEntity::State_Lose:
        if (resultOverride != WinOverrideFail || !winCollider) break;
        if (t >= winResultJudgeTime)
          widget->OnWin();
        else
          t += dt;
        break;
      default:
        // The clock is tested before it is advanced: with a limit of 2.2 and frames of 0.5 s, five
        // frames bring it to 2.5 and the sixth judges. An override of resultJudgeTime() affects
        // only this case, as the two above read the fields directly.
        if (t >= resultJudgeTime()) {
          GameDebug::Log(fmt::format("cur :{} state :{} resultJudgeTime:{}  curEnterTime:{}  win:{}",
                                     widget->node()->name(), widget->state(), str::Of(resultJudgeTime()), str::Of(t),
                                     str::Of(winCollider)));
          if (winCollider)
            widget->OnWin();
          else
            widget->OnLose();
        } else {
          t += dt;
        }
        break;
    }
  }
}
