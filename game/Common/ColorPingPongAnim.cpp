/*
 * Swings a graphic's colour between two colours by chaining tweens of half a period. Awake fetches
 * the setter and getter from the variant, Play starts the forward half, and the completion of a
 * half starts the opposite one until Stop raises m_StopAnim. The variants find their graphic in
 * Start, so the functions built earlier look it up at each call.
 */
#include "Common/ColorPingPongAnim.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ColorPingPongAnim) {
  ENGINE_FIELD(period);
  ENGINE_FIELD(m_ForwardCurve);
  ENGINE_FIELD(m_BackwardCurve);
  ENGINE_FIELD(mRendererAnim);
  ENGINE_FIELD(fromColor);
  ENGINE_FIELD(toColor);
}

ENGINE_REGISTER_COMPONENT(UIImagePingPongAnim) {
  ENGINE_FIELD(selfStart);
  ENGINE_FIELD(m_Image);
}

ENGINE_REGISTER_COMPONENT(UIImageColorPingPong) {}

ENGINE_REGISTER_COMPONENT(UITextPingPongAnim) {
  ENGINE_FIELD(selfStart);
  ENGINE_FIELD(m_Text);
}

void ColorPingPongAnim::Awake() {
  engine::Component::Awake();
  if (!mRendererAnim) mRendererAnim = node()->AddComponent<RendererAnim>();
  Init(fromColor, toColor);
}

// Colours changed during a swing take effect from the next half, since the running tween already
// has its target.
void ColorPingPongAnim::Init(engine::Color from, engine::Color to) {
  fromColor = from;
  toColor = to;
  m_SetColorFunc = SetColorFunc();
  m_GetColorFunc = GetColorFunc();
}

void ColorPingPongAnim::OnEnable() {
  engine::Component::OnEnable();
  if (PlaysOnEnable()) Play();
}

void ColorPingPongAnim::OnDisable() {
  Stop();
  engine::Component::OnDisable();
}

void ColorPingPongAnim::Play() {
  // Has to be cleared before Half runs, which would otherwise end at its first test.
  m_StopAnim = false;
  if (mRendererAnim) mRendererAnim->SetEnabled(true);
  if (node()->activeInHierarchy()) StartSequence(Half(true));
}

void ColorPingPongAnim::Stop() {
  // Set before the early return, so a half still waiting for its next frame ends as well.
  m_StopAnim = true;
  if (!mRendererAnim) return;
  mRendererAnim->StopAnim();
  mRendererAnim->SetEnabled(false);
}

engine::Sequence ColorPingPongAnim::Half(bool forward) {
  // On the first enabling, Play may run before Start has found the graphic; the wait gives Start a
  // chance to do so, as the getter would otherwise report white.
  co_await engine::WaitNextFrame{};
  if (m_StopAnim || !mRendererAnim) co_return;
  engine::Ref<ColorPingPongAnim> self(this);
  // With period 1 each tween gets 0.5; the frame waited above comes on top, so a full swing takes
  // slightly longer than period.
  mRendererAnim->ColorAnim(m_SetColorFunc, m_GetColorFunc, forward ? toColor : fromColor, period * 0.5f,
                           [self, forward] {
                             // A stopped animation leaves pending halves nothing to start.
                             if (self && !self->m_StopAnim && self->node()->activeInHierarchy())
                               self->StartSequence(self->Half(!forward));
                           });
}

namespace {

template <class G>
void FindGraphic(engine::Node* node, engine::Ref<G>& target) {
  if (!target) target = node->GetComponentInChildren<G>();
}

template <class G>
ColorPingPongAnim::SetColor Setter(engine::Ref<G>& target) {
  // Captures the member itself, not its present value, which may still be null. The function must
  // therefore not outlive the component that owns the Ref.
  return [&target](engine::Color c) {
    if (target) target->SetColor(c);
  };
}

template <class G>
ColorPingPongAnim::GetColor Getter(engine::Ref<G>& target) {
  return [&target] { return target ? target->color() : engine::color::White; };
}

}  // namespace

void UIImagePingPongAnim::Start() {
  ColorPingPongAnim::Start();
  FindGraphic(node(), m_Image);
}
ColorPingPongAnim::SetColor UIImagePingPongAnim::SetColorFunc() { return Setter(m_Image); }
ColorPingPongAnim::GetColor UIImagePingPongAnim::GetColorFunc() { return Getter(m_Image); }

void UITextPingPongAnim::Start() {
  ColorPingPongAnim::Start();
  FindGraphic(node(), m_Text);
}
ColorPingPongAnim::SetColor UITextPingPongAnim::SetColorFunc() { return Setter(m_Text); }
ColorPingPongAnim::GetColor UITextPingPongAnim::GetColorFunc() { return Getter(m_Text); }

void UIImageColorPingPong::Start() {
  // The base Start comes first because it fills m_Image, whose material is copied below.
  UIImagePingPongAnim::Start();
  if (!m_Image) return;
  m_Mat = std::make_shared<engine::Material>(*m_Image->material());
  m_Image->SetMaterial(m_Mat);
}
ColorPingPongAnim::SetColor UIImageColorPingPong::SetColorFunc() {
  // Captures this because m_Mat does not exist yet when Awake asks for the function; until Start
  // makes the copy, only the image's own colour is set.
  return [this](engine::Color c) {
    if (!m_Image) return;
    // Only its own copy, from the first frame on: a material the image shares with others (the
    // interface's default or an authored one) would tint every image that uses it.
    if (m_Mat) m_Mat->SetColor(c);
    m_Image->SetColor(c);
  };
}
