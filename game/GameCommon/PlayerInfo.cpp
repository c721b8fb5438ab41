#include "GameCommon/PlayerInfo.h"

#include "UtilityShared/StringOf.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <optional>

ENGINE_REGISTER_COMPONENT(PlayerInfo) { f("weightText", &PlayerInfo::weightText); }

void PlayerInfo::Init(float weight, engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 offset) {
  if (weightText) weightText->SetText(WeightText(weight));
  BattleInfoUI::Init(reference, std::move(func), offset);
}

engine::Vector3 PlayerInfo::AnchorPoint() const {
  std::optional<engine::Bounds> drawn;
  auto add = [&](const engine::Renderer* r) {
    if (!r->enabled()) return;
    if (drawn)
      drawn->Encapsulate(r->bounds());
    else
      drawn = r->bounds();
  };
  engine::Node* role = m_Reference->node();
  for (const auto* r : role->GetComponentsInChildren<engine::MeshRenderer>()) add(r);
  for (const auto* r : role->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) add(r);
  if (!drawn) return BattleInfoUI::AnchorPoint();
  return {drawn->center.x, drawn->max().y, drawn->center.z};
}

// Truncates instead of rounding: 112.37 becomes 1123.7, then 1123, then 112.3.
std::string PlayerInfo::WeightText(float weight) { return str::Float(std::trunc(weight * 10.0f) / 10.0f) + " Kg"; }
