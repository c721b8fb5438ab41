#pragma once
// A value between minValue and maxValue shown by a fill rectangle and a handle, both placed
// through their anchors inside their parents. Pressing sets the value from the pointer (pressing
// the handle itself keeps the grab point under the finger) and dragging follows the pointer from
// the first pixel.
#include "engine/core/Reflection.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler {
  ENGINE_COMPONENT(Slider, Selectable)
 public:
  UIEvent<float> onValueChanged;

  const Ref<RectTransform>& fillRect() const { return m_fillRect; }
  void SetFillRect(RectTransform* r);
  const Ref<RectTransform>& handleRect() const { return m_handleRect; }
  void SetHandleRect(RectTransform* r);
  SliderDirection direction() const { return m_direction; }
  void SetDirection(SliderDirection d);
  float minValue() const { return m_minValue; }
  void SetMinValue(float v);
  float maxValue() const { return m_maxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool v);

  float value() const { return m_value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override;
  void OnValidate() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  int axis() const;
  bool reversed() const;
  void UpdateVisuals();
  // The rectangle the pointer is measured in: the handle's parent, else the fill's.
  RectTransform* clickRect() const;
  void UpdateDrag(const PointerEventData& e);
  bool MayDrag() const;

  Ref<RectTransform> m_fillRect;
  Ref<RectTransform> m_handleRect;
  SliderDirection m_direction = SliderDirection::LeftToRight;
  float m_minValue = 0.0f;
  float m_maxValue = 1.0f;
  bool m_wholeNumbers = false;
  float m_value = 0.0f;
  Vector2 m_offset{0.0f};  // where the handle was grabbed, in its own space
};

}  // namespace engine
