/*
 * On enabling, looks the key up in the Localization table and writes the result to a text element
 * that is resolved on demand.
 */
#include "Common/LocalizationText.h"

#include "Common/Localization.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(LocalizationText) {
  ENGINE_FIELD(key);
  ENGINE_FIELD(m_Text);
}

engine::Text* LocalizationText::langText() {
  // Cached after the first search; an empty reference is searched for again.
  if (!m_Text) m_Text = node()->GetComponent<engine::Text>();
  return m_Text.get();
}

void LocalizationText::OnEnable() {
  Component::OnEnable();
  if (key.empty()) return;
  bool found = false;
  std::string value = Localization::instance().GetValue(key, found);
  if (!found) return;
  if (auto* text = langText()) text->SetText(std::move(value));
}
