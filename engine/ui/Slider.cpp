/*
 * Keeps a clamped value and shows it through the anchors of the fill and the handle. A press or
 * drag is measured by UpdateDrag as a fraction of the click rectangle, then passes through
 * SetNormalizedValue to Set, which clamps, stores, redraws and notifies. Changes to the range or
 * rounding go through Set as well, so listeners hear when the value had to move.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenMapping.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider) {
  f("fillRect", &Slider::m_fillRect);
  f("handleRect", &Slider::m_handleRect);
  f("direction", &Slider::m_direction);
  f("minValue", &Slider::m_minValue);
  f("maxValue", &Slider::m_maxValue);
  f("wholeNumbers", &Slider::m_wholeNumbers);
  f("value", &Slider::m_value);
}

void Slider::SetFillRect(RectTransform* r) {
  m_fillRect = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  m_handleRect = r;
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  m_direction = d;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  m_minValue = v;
  Set(m_value, true);
  // Set returns early if the value still fits, but its fraction may have changed: 5 in 0..10 sits
  // at 0.5, and at 0.25 once the maximum is 20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  m_maxValue = v;
  Set(m_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  m_wholeNumbers = v;
  Set(m_value, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The bounds are sorted first, so a minimum above the maximum still clamps.
  v = mathf::Clamp(v, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
  return m_wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  if (v == m_value) return;
  // Stored and drawn before the event, so a listener reading value() sees the new one.
  m_value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(this, "onValueChanged", m_value);
}

float Slider::normalizedValue() const {
  return mathf::Approximately(m_minValue, m_maxValue) ? 0.0f : mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float v) { SetValue(mathf::LerpUnclamped(m_minValue, m_maxValue, mathf::Clamp01(v))); }

int Slider::axis() const {
  return m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = m_fillRect.get()) {
    Image* image = fill->node()->GetComponent<Image>();
    if (image && image->imageType() == ImageType::Filled) {
      // A Filled image spans its whole parent and shows the fraction by fillAmount; moving the
      // anchors too would apply it twice.
      fill->SetAnchors(Vector2(0.0f), Vector2(1.0f));
      image->SetFillAmount(n);
    } else {
      Vector2 lo(0.0f), hi(1.0f);
      // At 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed.
      if (reversed())
        lo[a] = 1.0f - n;
      else
        hi[a] = n;
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = m_handleRect.get()) {
    Vector2 lo(0.0f), hi(1.0f);
    lo[a] = hi[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

RectTransform* Slider::clickRect() const {
  for (RectTransform* r : {m_handleRect.get(), m_fillRect.get()})
    if (r && r->parent() && r->parent()->AsRect()) return r->parent()->AsRect();
  return nullptr;
}

bool Slider::MayDrag() const { return isActiveAndEnabled() && IsInteractable(); }

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = clickRect();
  if (!area) return;
  const RectTransform::Rect r = area->rect();
  const int a = axis();
  const float length = a == 0 ? r.width : r.height;
  Vector2 local;
  // An empty rectangle would make the division below meaningless.
  if (length <= 0.0f || !ScreenToRectLocal(*area, e.position, local)) return;
  // A pointer 50 units from the low edge of a 200-unit area gives 0.25, or 0.75 reversed.
  // Subtracting the grab offset keeps the handle from jumping to the pointer.
  const float along = (local - r.min() - m_offset)[a];
  const float v = mathf::Clamp01(along / length);
  SetNormalizedValue(reversed() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag()) return;
  Selectable::OnPointerDown(e);
  e.useDragThreshold = false;
  // Drops the previous grab, since a press outside the handle must measure from the pointer
  // itself.
  m_offset = Vector2(0.0f);
  RectTransform* handle = m_handleRect.get();
  Vector2 local;
  if (handle && clickRect() && RectContainsScreenPoint(*handle, e.position) &&
      ScreenToRectLocal(*handle, e.position, local))
    m_offset = local;
  else
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag()) UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnValidate() {
  // Clamps in place instead of calling Set, so validation raises no event.
  m_value = ClampValue(m_value);
  UpdateVisuals();
}

}  // namespace engine
