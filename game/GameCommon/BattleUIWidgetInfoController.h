#pragma once
// The floating numbers over the level (damage, scores), on top of the per-id widgets.
#include "GameCommon/BattleWidgetInfoController.h"
#include "GameCommon/NumInfoUi.h"

#include "engine/math/Vector.h"

#include <functional>

class BattleUIWidgetInfoController : public BattleWidgetInfoController {
  ENGINE_COMPONENT(BattleUIWidgetInfoController, BattleWidgetInfoController)
 public:
  using WorldToUIPosFunc = BattleInfoUI::WorldToUIPosFunc;

  engine::Ref<engine::Transform> numInfoParent;
  engine::Ref<NumInfoUi> numInfoUiPref;
  // Where a point of the level shows on the HUD; the HUD panel sets it.
  WorldToUIPosFunc worldToUIPos;

  void Start() override;
  // A floating `num` over `reference`, rising by `targetUVPos` and/or following the reference.
  NumInfoUi* AddNumInfo(int num, engine::Transform* reference, engine::Vector3 targetUVPos, bool moveUp, bool follow);
};
