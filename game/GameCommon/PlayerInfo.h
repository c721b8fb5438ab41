#pragma once
// The weight label over a role: "112.3 Kg". It sits on top of what is drawn for the role (its
// models as they are now: grown with weight, lifted in fever), so a big boss and a small pet are
// each labelled at their own heads; a role with no model drawn is labelled at its offset.
#include "GameCommon/BattleInfoUI.h"

#include "engine/ui/Text.h"

#include <string>

class PlayerInfo : public BattleInfoUI {
  ENGINE_COMPONENT(PlayerInfo, BattleInfoUI)
 public:
  engine::Ref<engine::Text> weightText;

  void Init(float weight, engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 offset);
  // The weight cut to one decimal, in the shortest form, with its unit.
  static std::string WeightText(float weight);
  engine::Vector3 AnchorPoint() const override;
};
