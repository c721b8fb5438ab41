#pragma once
// One level of the list: its number, playable or locked, and the stars earned in it.
#include "SingleGame/MapListItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <vector>

class MapListItem : public engine::Component {
  ENGINE_COMPONENT(MapListItem, engine::Component)
 public:
  using OnClickAction = std::function<void(MapListItem*)>;

  engine::Ref<engine::Text> lvText;
  engine::Ref<engine::Text> nameText;
  std::shared_ptr<MapListItemData> m_Data;
  engine::Ref<engine::Node> activeGo;
  engine::Ref<engine::Node> disactiveGo;
  std::vector<engine::Ref<engine::Node>> stars;
  OnClickAction m_OnClick;

  int level() const { return m_Data ? m_Data->level : 0; }
  const std::shared_ptr<MapListItemData>& data() const { return m_Data; }

  void Init(std::shared_ptr<MapListItemData> data, OnClickAction callback);
  // Bound to the entry's button.
  void OnClick();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};
