#pragma once
// A sliding on/off switch: the handle slides between two positions and changes its picture.
#include "Common/UIElementPan.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <memory>

class SettingPanelToggle : public engine::Component {
  ENGINE_COMPONENT(SettingPanelToggle, engine::Component)
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> handle;
  engine::Ref<UIElementPan> m_UIElementPan;
  float onPos = 0.0f;
  float offPos = 0.0f;
  std::shared_ptr<engine::Sprite> onSprite;
  std::shared_ptr<engine::Sprite> offSprite;
  float animTime = 0.2f;
  std::function<void(bool)> onToggleValue;

  bool isOn() const { return toggle && toggle->isOn(); }
  void set_isOn(bool value);

  void Awake() override;
  // Bound to the toggle's change event.
  void OnToggleValueChange(bool isOn);

 private:
  UIElementPan* Pan();
};
