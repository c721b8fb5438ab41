/*
 * Start loads the font named after the current language and sets it on the text, which text()
 * finds on the same node and remembers when the field is unset.
 */
#include "Common/TextFont.h"

#include "Common/Localization.h"
#include "Common/ResourceManager.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(TextFont) { ENGINE_FIELD(m_Text); }

engine::Text* TextFont::text() {
  if (!m_Text) m_Text = node()->GetComponent<engine::Text>();
  return m_Text.get();
}

void TextFont::Start() {
  Component::Start();
  auto font = ResourceManager::LoadFont(LanguageTypeName(Localization::language()));
  if (!font) return;
  if (auto* t = text()) t->SetFont(std::move(font));
}
