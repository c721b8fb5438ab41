/*
 * Shows one level entry and reports clicks on it. Awake binds the button, Init fills the widgets
 * and stores the callback, and OnClick passes the item itself to that callback.
 */
#include "SingleGame/MapListItem.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(MapListItem) {
  ENGINE_FIELD(lvText);
  ENGINE_FIELD(nameText);
  ENGINE_FIELD(activeGo);
  ENGINE_FIELD(disactiveGo);
  ENGINE_FIELD(stars);
}

void MapListItem::Awake() {
  engine::Component::Awake();
  if (auto* button = node()->GetComponentInChildren<engine::Button>(true))
    button->onClick.AddListener([self = engine::Ref<MapListItem>(this)] {
      if (self) self->OnClick();
    });
}

void MapListItem::OnEnable() {
  engine::Component::OnEnable();
  node()->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void MapListItem::OnDestroy() {
  // From here on level() gives 0 and a late click does nothing.
  m_Data = nullptr;
  m_OnClick = nullptr;
  engine::Component::OnDestroy();
}

void MapListItem::Init(std::shared_ptr<MapListItemData> data, OnClickAction callback) {
  m_Data = std::move(data);
  m_OnClick = std::move(callback);
  // Null data leaves the widgets showing what they showed before.
  if (!m_Data) return;
  if (lvText) lvText->SetText(m_Data->active ? std::to_string(m_Data->level) : std::string("?"));
  if (activeGo) activeGo->SetActive(m_Data->active);
  if (disactiveGo) disactiveGo->SetActive(!m_Data->active);
  if (stars.empty()) return;
  GameDebug::LogShowy(fmt::format("star:{0}", m_Data->star));
  // The first `star` nodes are switched on: with 2 stars and three nodes, nodes 0 and 1 show and
  // node 2 is hidden.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < m_Data->star);
}

void MapListItem::OnClick() {
  if (m_OnClick) m_OnClick(this);
}
