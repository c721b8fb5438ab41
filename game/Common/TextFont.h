#pragma once
// Gives the text on its node the font of the current language ("Font/<language>") on its first
// frame; without such a font the text keeps its own.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

class TextFont : public engine::Component {
  ENGINE_COMPONENT(TextFont, engine::Component)
 public:
  engine::Ref<engine::Text> m_Text;

  engine::Text* text();

  void Start() override;
};
