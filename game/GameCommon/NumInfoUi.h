#pragma once
// A floating number over the level: "+5" in the add colour, "-3" in the minus colour; it may rise
// and follow its reference, and removes itself after a second.
#include "GameCommon/BattleInfoUI.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include <string>

class NumInfoUi : public BattleInfoUI {
  ENGINE_COMPONENT(NumInfoUi, BattleInfoUI)
 public:
  static constexpr float riseTime = 3.0f;
  static constexpr float lifeTime = 1.0f;

  engine::Color addColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  engine::Color minusColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  engine::Ref<engine::Text> numText;

  void Init(int num, engine::Transform* reference, WorldToUIPosFunc func, engine::Vector3 targetUVPos, bool moveUp,
            bool follow);
  void Start() override;
  void Update() override;
  static std::string NumText(int num);

 private:
  engine::AnimationCurve m_Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Vector3 m_TargetUVPos{0.0f};
  engine::Vector3 m_StartPos{0.0f};
  bool m_MoveUp = false;
  bool m_Follow = false;
  float m_Timer = 0.0f;
};
