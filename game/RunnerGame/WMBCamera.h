#pragma once
// The run's camera rig: follows the pet (its progress exactly, its sideways movement with easing)
// and glides once to the authored boss-fight view when the pet meets the boss.
#include "Common/BattleCamera.h"
#include "RunnerGame/LevelContext.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class TransformAnim;

class WMBCamera : public BattleCamera, public InLevel<WMBCamera> {
  ENGINE_COMPONENT(WMBCamera, BattleCamera)
 public:
  // Added to the rig's node on first use.
  TransformAnim* transformAnim();

  void ShowPos2();
  void Update() override;

 private:
 public:
  // The authored boss-fight view.
  engine::Ref<engine::Transform> camPos2;

 private:
  engine::Ref<TransformAnim> m_TranslateAnim;
  bool m_IsShowPos2 = false;
};
