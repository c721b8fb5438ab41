/*
 * Keeps one weight label per role and, late in each frame, arranges the labels so that they stand
 * on their roles' heads within the panel and below the top bar. The HUD supplies worldToUIPos,
 * inView and keepLabelsBelow; without worldToUIPos no layout takes place. Measuring and placing
 * are done in world space on the HUD's plane, and LabelLayout settles the final rectangles.
 */
#include "RunnerGame/MBattleUIWidgetInfoCtrl.h"

#include "EngineUtilities/Extensions.h"
#include "GameCommon/LabelLayout.h"
#include "SingleGame/RoleEntity.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <limits>

ENGINE_REGISTER_COMPONENT(MBattleUIWidgetInfoCtrl) {
  f("playerInfoParent", &MBattleUIWidgetInfoCtrl::playerInfoParent)("playerUiPref",
                                                                    &MBattleUIWidgetInfoCtrl::playerUiPref);
}

void MBattleUIWidgetInfoCtrl::Start() {
  BattleUIWidgetInfoController::Start();
  // The template sits in the scene itself, so it is hidden and just the labels made from it show.
  if (playerUiPref) playerUiPref->node()->SetActive(false);
}

// Showing and hiding must build the same key for a role, hence the node's id. The role must not be
// null; both callers check that.
std::string MBattleUIWidgetInfoCtrl::RoleKey(const RoleEntity* role) {
  return std::to_string(role->node()->instanceId());
}

PlayerInfo* MBattleUIWidgetInfoCtrl::ShowPlayerInfo(RoleEntity* role, float weight, WorldToUIPosFunc func,
                                                    engine::Vector3 offset) {
  if (!role || !playerUiPref) return nullptr;
  engine::Transform* reference = role->transform();
  return ShowObject<PlayerInfo>(
      RoleKey(role), [&](PlayerInfo* info) { info->Init(weight, reference, func, offset); }, playerUiPref->node(),
      playerInfoParent ? playerInfoParent.get() : transform());
}

void MBattleUIWidgetInfoCtrl::HidePlayerInfo(RoleEntity* role) {
  if (role) HideObject<PlayerInfo>(RoleKey(role));
}

void MBattleUIWidgetInfoCtrl::LateUpdate() {
  BattleUIWidgetInfoController::LateUpdate();
  // This runs after the base's own pass, so the positions set here are this component's last for
  // the frame.
  LayOutPlayerInfos();
}

namespace {

// A rectangle's extent in world space, flattened onto the HUD's plane.
engine::Rect WorldRect(const engine::RectTransform& rect) {
  std::array<engine::Vector3, 4> corners;
  rect.GetWorldCorners(corners.data());
  // The extent starts from a corner and not from zero, which would stretch a rectangle lying away
  // from the origin.
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const auto& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace

// With a top of 1080 and active bar graphics whose lower edges lie at 960 and 900, the ceiling is
// 900. Hidden bars do not count, and with none active the top itself is returned.
float MBattleUIWidgetInfoCtrl::LabelCeiling(float top) const {
  float ceiling = top;
  for (const auto& node : keepLabelsBelow) {
    if (!node || !node->activeInHierarchy()) continue;
    for (const auto* graphic : node->GetComponentsInChildren<engine::Graphic>())
      if (const auto* rect = graphic->node()->rectTransform()) ceiling = std::min(ceiling, WorldRect(*rect).yMin());
  }
  return ceiling;
}

void MBattleUIWidgetInfoCtrl::LayOutPlayerInfos() {
  engine::Transform* parent = playerInfoParent ? playerInfoParent.get() : transform();
  const auto* screen = dynamic_cast<const engine::RectTransform*>(parent);
  if (!screen || !worldToUIPos) return;
  struct Label {
    engine::RectTransform* rect;
    engine::Vector2 pivot;  // from the rect's lower left corner to its pivot
    engine::Rect wanted;
  };
  std::vector<Label> labels;
  for (const auto& child : parent->node()->children()) {
    auto* info = child->GetComponent<PlayerInfo>();
    // The template may share this parent, so it is skipped, as are children without a PlayerInfo
    // or whose role reference is gone.
    auto* rect = info && info != playerUiPref.get() && info->reference() ? child->rectTransform() : nullptr;
    if (!rect) continue;
    const engine::Vector3 anchor = info->AnchorPoint();
    const bool shown = !inView || inView(anchor);
    // Hidden labels are still visited each frame, so they come back once their anchor is in view
    // again.
    if (child->activeSelf() != shown) child->SetActive(shown);
    if (!shown) continue;
    // It wants to stand on its role's head.
    const engine::Rect r = WorldRect(*rect);
    const engine::Vector3 pos = rect->position();
    const engine::Vector3 head = worldToUIPos(anchor, engine::Vector3(0.0f));
    // Positions are set at the pivot but the layout works on lower left corners. A label with its
    // left edge at 100 and its pivot at 140 has an offset of 40; for a head at 300 it wants its
    // left edge at 260, and adding the 40 back after placing puts the pivot at 300.
    const engine::Vector2 pivot(pos.x - r.x, pos.y - r.y);
    labels.push_back({rect, pivot, {head.x - pivot.x, head.y, r.width, r.height}});
  }
  if (labels.empty()) return;
  const engine::Rect area = WorldRect(*screen);
  std::vector<engine::Rect> wanted;
  for (const Label& l : labels) wanted.push_back(l.wanted);
  // The spacing is a tenth of the first label's height, so 40 gives 4, and a ceiling of 900
  // becomes 896. The check for an empty list above makes front() valid.
  const float gap = 0.1f * wanted.front().height;
  const auto placed = LabelLayout::Place(wanted, {area.xMin(), area.xMax(), LabelCeiling(area.yMax()) - gap, gap});
  // The results are matched to the labels by index, so Place has to return one rectangle per label
  // in the order given.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& l = labels[i];
    Extensions::SetUIPosition(l.rect, {placed[i].x + l.pivot.x, placed[i].y + l.pivot.y, l.rect->position().z});
  }
}
