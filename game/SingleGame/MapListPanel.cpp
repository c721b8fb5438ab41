/*
 * Builds the level entries from the list data and moves a focus among them for keys and pad. Init
 * replaces the entries and picks the starting focus; Update moves it by direction, and OnMenuKey
 * submits or cancels. A click and a submit both go through the entry's OnClick to OnSelectItem,
 * which passes the choice to the listener.
 */
#include "SingleGame/MapListPanel.h"

#include "SingleGame/Game.h"

#include "EngineUtilities/SceneFunctions.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>
#include <cmath>
#include <exception>

ENGINE_REGISTER_COMPONENT(MapListPanel) {
  f("itemParent", &MapListPanel::itemParent);
  f("MapListItemPref", &MapListPanel::MapListItemPref);
  f("goBackBtn", &MapListPanel::goBackBtn);
}

void MapListPanel::Awake() {
  PanelCommon::Awake();
  // The template itself must not appear as an entry; its copies are switched on one by one in
  // Init.
  if (MapListItemPref) MapListItemPref->node()->SetActive(false);
  if (goBackBtn)
    if (auto* button = goBackBtn->GetComponent<engine::Button>())
      button->onClick.AddListener([self = engine::Ref<MapListPanel>(this)] {
        if (self) self->GoBack();
      });
}

void MapListPanel::Init(std::shared_ptr<MapListPanelData> data, IMapListPanel* listener) {
  m_Data = std::move(data);
  m_IMapListPanel.set(listener, "MapListPanel");
  SceneFunctions::ClearList(&m_ItemList);
  // The old index would point into the new list, so the focus is dropped before entries are added.
  m_Focus = -1;
  if (!m_Data) return;
  if (!MapListItemPref || !itemParent) {
    GameDebug::LogError("MapListPanel: no entry template or entry parent");
    return;
  }
  engine::Ref<MapListPanel> self(this);
  for (std::size_t i = 0; i < m_Data->itemDatas.size(); ++i) {
    const auto& itemData = m_Data->itemDatas[i];
    if (!itemData) {
      GameDebug::LogError("data.itemDatas[i] == null");
      // Skipped data makes the two lists differ: if the second of three is null, the third becomes
      // entry 1. The focus therefore counts entries in m_ItemList, not in the data.
      continue;
    }
    MapListItem* item = engine::Instantiate(*MapListItemPref, itemParent->node());
    if (!item) continue;
    item->node()->SetActive(true);
    item->node()->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The entry is listed before its Init runs, so one whose Init throws is still in the list that
    // the next rebuild clears.
    m_ItemList.emplace_back(item);
    try {
      item->Init(itemData, [self](MapListItem* chosen) {
        if (self) self->OnSelectItem(chosen);
      });
    } catch (const std::exception& e) {
      GameDebug::LogException(e);
    }
  }
  // The focus starts on the level being played, else on the last playable one.
  int lastPlayable = 0, playing = -1;
  for (std::size_t i = 0; i < m_ItemList.size(); ++i) {
    const MapListItem* item = m_ItemList[i].get();
    if (!item || !item->data() || !item->data()->active) continue;
    lastPlayable = static_cast<int>(i);
    if (item->level() == Game::s_CurLevel()) playing = static_cast<int>(i);
  }
  // With levels 1 to 5 playable and level 3 being played, entry 2 gets the focus; if the current
  // level is not among them, entry 4 does. With none playable it falls on entry 0.
  if (!m_ItemList.empty()) Focus(playing >= 0 ? playing : lastPlayable);
}

MapListItem* MapListPanel::focusedItem() const {
  return m_Focus >= 0 && m_Focus < static_cast<int>(m_ItemList.size()) ? m_ItemList[m_Focus].get() : nullptr;
}

void MapListPanel::Focus(int index) {
  // The old entry is scaled back before m_Focus changes, because focusedItem() reads that index.
  if (MapListItem* old = focusedItem()) old->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  m_Focus = index;
  if (MapListItem* item = focusedItem()) item->transform()->SetLocalScale({focusScale, focusScale, 1.0f});
}

// The nearest entry whose place lies within 45 degrees of `direction` from the focused one.
void MapListPanel::MoveFocus(engine::Vector2 direction) {
  MapListItem* from = focusedItem();
  if (!from) return;
  const engine::Vector3 at = from->transform()->position();
  int best = -1;
  float bestDistance = 0.0f;
  for (std::size_t i = 0; i < m_ItemList.size(); ++i) {
    MapListItem* item = m_ItemList[i].get();
    if (!item || item == from) continue;
    const engine::Vector3 d3 = item->transform()->position() - at;
    const engine::Vector2 d(d3.x, d3.y);
    const float along = d.x * direction.x + d.y * direction.y;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // 0.7071 is the cosine of 45 degrees, which holds only for a direction of length 1. Going
    // right, an entry at (3, 2) has along 3 against 3.61 * 0.7071 = 2.55 and passes; one at (2, 3)
    // has 2 and is skipped. The first test drops entries behind or at the same spot.
    if (along <= 0.0f || along < distance * 0.7071f) continue;
    // On equal distances the earlier entry wins.
    if (best < 0 || distance < bestDistance) best = static_cast<int>(i), bestDistance = distance;
  }
  // With no entry that way the focus stays where it is; it does not wrap around.
  if (best >= 0) Focus(best);
}

void MapListPanel::Update() {
  PanelCommon::Update();
  using engine::KeyCode;
  struct Way {
    KeyCode key, pad;
    engine::Vector2 direction;
  };
  static constexpr Way ways[] = {{KeyCode::LeftArrow, KeyCode::PadLeft, {-1, 0}},
                                 {KeyCode::RightArrow, KeyCode::PadRight, {1, 0}},
                                 {KeyCode::UpArrow, KeyCode::PadUp, {0, 1}},
                                 {KeyCode::DownArrow, KeyCode::PadDown, {0, -1}}};
  const auto& input = engine::InputSystem::Of(world());
  // Each direction is handled in turn, so two pressed in the same frame move the focus twice.
  for (const Way& way : ways)
    if ((input.GetKeyDown(way.key) || input.GetKeyDown(way.pad)) && IsFrontPanel()) MoveFocus(way.direction);
}

bool MapListPanel::OnMenuKey(engine::MenuKey key) {
  if (key == engine::MenuKey::Cancel) {
    GoBack();
    return true;
  }
  MapListItem* item = focusedItem();
  // Submit without a focused entry is reported as not handled, as are other keys.
  if (key != engine::MenuKey::Submit || !item) return false;
  item->OnClick();
  return true;
}

void MapListPanel::OnSelectItem(MapListItem* item) {
  // With no listener the choice is dropped.
  if (IMapListPanel* l = m_IMapListPanel.get()) l->OnSelectItem(item);
}

void MapListPanel::GoBackToView() {
  if (IMapListPanel* l = m_IMapListPanel.get()) l->OnClickGoBack();
}
