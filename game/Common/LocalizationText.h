#pragma once
// Fills the text on its node from a localization key each time it is enabled. An empty key, or
// one missing from the table, leaves the authored text.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

#include <string>

class LocalizationText : public engine::Component {
  ENGINE_COMPONENT(LocalizationText, engine::Component)
 public:
  std::string key;
  engine::Ref<engine::Text> m_Text;

  // The set text element, else the one on this node.
  engine::Text* langText();

  void OnEnable() override;
};
