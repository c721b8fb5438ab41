/*
 * Copies a template number widget for each accepted AddNumInfo call and hands the copy its number,
 * reference and worldToUIPos through Init, while Start keeps the template itself hidden.
 */
#include "GameCommon/BattleUIWidgetInfoController.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"

ENGINE_REGISTER_COMPONENT(BattleUIWidgetInfoController) {
  ENGINE_FIELD(numInfoParent);
  ENGINE_FIELD(numInfoUiPref);
}

void BattleUIWidgetInfoController::Start() {
  BattleWidgetInfoController::Start();
  if (numInfoUiPref) numInfoUiPref->node()->SetActive(false);
}

NumInfoUi* BattleUIWidgetInfoController::AddNumInfo(int num, engine::Transform* reference, engine::Vector3 targetUVPos,
                                                    bool moveUp, bool follow) {
  if (!numInfoUiPref || !reference) return nullptr;
  // Without a numInfoParent the copies hang under this controller's own node.
  engine::Node* parent = numInfoParent ? numInfoParent->node() : node();
  engine::Node* copy = engine::Instantiate(*numInfoUiPref->node(), parent);
  NumInfoUi* info = copy ? copy->GetComponent<NumInfoUi>() : nullptr;
  if (!info) return nullptr;
  // Start deactivates the template, so the copy is switched on here before Init runs.
  copy->SetActive(true);
  info->Init(num, reference, worldToUIPos, targetUVPos, moveUp, follow);
  return info;
}
