/*
 * Keeps a widget over a point of the level: Init stores the reference, mapping function and offset
 * and places it once, then Update repeats the placement from AnchorPoint on every frame.
 */
#include "GameCommon/BattleInfoUI.h"

#include "EngineUtilities/Extensions.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleInfoUI) {
  f("m_Offset", &BattleInfoUI::m_Offset)("m_Reference", &BattleInfoUI::m_Reference);
}

void BattleInfoUI::Init(engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 offset) {
  m_Reference = reference;
  m_WorldToUIPosFunc = std::move(func);
  m_Offset = offset;
  if (!reference) return;
  // Straight onto its place over the reference, so the first frame does not show it elsewhere.
  SetUIPosition(m_WorldToUIPosFunc ? m_WorldToUIPosFunc(AnchorPoint(), engine::Vector3(0.0f)) : reference->position());
}

engine::Vector3 BattleInfoUI::AnchorPoint() const { return m_Reference->position() + m_Offset; }

void BattleInfoUI::Update() {
  AlphaShowHideUI::Update();
  // AnchorPoint dereferences m_Reference, so this check has to come first; once the reference is
  // destroyed, the widget is no longer moved from here.
  if (!m_WorldToUIPosFunc || !m_Reference) return;
  SetUIPosition(m_WorldToUIPosFunc(AnchorPoint(), engine::Vector3(0.0f)));
}

void BattleInfoUI::SetUIPosition(engine::Vector3 pos) {
  Extensions::SetUIPosition(dynamic_cast<engine::RectTransform*>(transform()), pos);
}
