#include "GameCommon/PlayerInfo.h"

#include "UtilityShared/StringOf.h"

#include "engine/core/ReflectionJson.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(PlayerInfo) { ENGINE_FIELD(weightText); }

void PlayerInfo::Init(float weight, engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 offset) {
  if (weightText) weightText->SetText(WeightText(weight));
  BattleInfoUI::Init(reference, std::move(func), offset);
}

std::string PlayerInfo::WeightText(float weight) { return str::Float(std::trunc(weight * 10.0f) / 10.0f) + " Kg"; }
