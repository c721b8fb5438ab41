#pragma once
// A choice of one among its items (the language list): reports the chosen item's id.
#include "SingleGame/ListToggleItem.h"
#include "engine/ui/ToggleGroup.h"

#include <functional>
#include <vector>

class ListTogglesGroup : public engine::Component {
  ENGINE_COMPONENT(ListTogglesGroup, engine::Component)
 public:
  engine::Ref<engine::ToggleGroup> m_Group;
  std::vector<engine::Ref<ListToggleItem>> toggleItems;
  std::function<void(int)> onSelect;
  int m_SelectIndex = 0;

  // Selects the item whose id is defaultValue and reports it once.
  void Init(std::function<void(int)> callback, int defaultValue);
  void OnSelect(int index);
};
