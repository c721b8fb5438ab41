/*
 * Fades, recolors and moves UI graphics over time, and reads or sets their alpha and color at
 * once. The public calls check this component and its node, then start a sequence that advances
 * once per frame. Fades and moves hand their callback to the delay component, while a color change
 * calls it at the end of its own sequence. The alpha lists read by GetImgTxtAlpha match the order
 * in which a fade assigns its targets, so a saved look can be faded back in.
 */
#include "Common/UIAnimTools.h"

#include "EngineUtilities/ComponentExt.h"

#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(UIAnimTools) { ENGINE_FIELD(curve); }

namespace {

// Passes true so that graphics under hidden nodes are found too; a null node gives an empty list.
template <class T>
std::vector<T*> GraphicsUnder(engine::Node* imgTxt) {
  return imgTxt ? imgTxt->GetComponentsInChildren<T>(true) : std::vector<T*>{};
}

// Sequences live across frames in which a graphic may be destroyed. A Ref can be tested for that
// on each frame, a raw pointer can't.
template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& items) {
  return {items.begin(), items.end()};
}

template <class T>
void AlphaList(engine::Node* imgTxt, std::vector<float>& out) {
  out.clear();
  for (T* g : GraphicsUnder<T>(imgTxt)) out.push_back(g->color().a);
}

template <class T>
void ColorList(engine::Node* imgTxt, std::vector<engine::Color>& out) {
  out.clear();
  for (T* g : GraphicsUnder<T>(imgTxt)) out.push_back(g->color());
}

template <class T>
void SetAlpha(T* g, float alpha) {
  engine::Color c = g->color();
  c.a = alpha;
  g->SetColor(c);
}

// One kind of graphic of a running fade: where each started and where it is going. A graphic under
// a hidden node takes its target when the fade starts and is left alone after that: nothing of it
// shows in between, and a copy made from a hidden template while the fade runs must not inherit a
// passing alpha (a label copied from the HUD's template mid-fade would stay half-transparent).
template <class T>
struct FadeTrack {
  std::vector<engine::Ref<T>> graphics;
  std::vector<float> startAlphas;
  std::vector<float> targets;

  void Begin(engine::Node* imgTxt, const std::vector<float>& targetList, float defaultTarget,
             const UIAnimTools::SetColorAction& setColorAction) {
    const std::vector<T*> found = GraphicsUnder<T>(imgTxt);
    for (std::size_t i = 0; i < found.size(); ++i) {
      T* g = found[i];
      // Targets are matched by position. With the list {0.2} and three graphics, the first goes to
      // 0.2 and the other two to the default.
      const float target = i < targetList.size() ? targetList[i] : defaultTarget;
      if (!g->node()->activeInHierarchy()) {
        Set(g, target, setColorAction);
        continue;
      }
      graphics.emplace_back(g);
      startAlphas.push_back(g->color().a);
      targets.push_back(target);
    }
  }
  // Blends from the stored start alpha, not the current one, so rounding does not build up: from 1
  // to 0 at e = 0.25 gives 0.75.
  void Step(float e, const UIAnimTools::SetColorAction& setColorAction) {
    for (std::size_t i = 0; i < graphics.size(); ++i)
      if (T* g = graphics[i].get()) Set(g, startAlphas[i] + (targets[i] - startAlphas[i]) * e, setColorAction);
  }
  static void Set(T* g, float alpha, const UIAnimTools::SetColorAction& setColorAction) {
    SetAlpha(g, alpha);
    // Called after the alpha is set, so the callback sees the new color.
    if (setColorAction) setColorAction(g->color(), g->node()->rectTransform());
  }
};

// A time of zero or less counts as finished, which also avoids the division by zero.
float RawProgress(float timer, float time) { return time > 0.0f ? timer / time : 1.0f; }

}  // namespace

DoActionDelay* UIAnimTools::DoActionDelay() {
  if (!_mDoActionDelay && !destroyed() && node()) {
    // Inside the class the plain name means this method, so the component type needs the leading
    // `::`.
    _mDoActionDelay = GetOrAddComponent<::DoActionDelay>(node());
  }
  return _mDoActionDelay.get();
}

// A quarter of a sine wave, fast at first and slow at the end: x = 0.5 gives about 0.71.
float UIAnimTools::OnSineEvaluate(float x) { return std::sin(std::clamp(x, 0.0f, 1.0f) * 3.1415927f * 0.5f); }

// The result of a curve may leave 0 to 1. The alpha and color sequences clamp it; MoveSequence
// doesn't, so there a curve can overshoot the target and come back.
float UIAnimTools::Evaluate(EaseType easeType, float t) const {
  switch (easeType) {
    case EaseType::Curve: return curve.Evaluate(t);
    case EaseType::Line: return OnLineEvaluate(t);
    default: return OnSineEvaluate(t);
  }
}

// Gives every graphic the same target by filling one list per kind, then uses the overload that
// takes lists. When the fade can't start, the callback runs at once, so a caller waiting for it
// goes on.
engine::SequenceHandle UIAnimTools::UIAlpha(engine::Node* imgTxt, float targetAlpha, float time, Action callback,
                                            EaseType easeType, SetColorAction setColorAction) {
  auto run = [&callback] {
    if (callback) callback();
  };
  if (destroyed() || !node()) {
    run();
    return {};
  }
  if (!imgTxt) {
    GameDebug::LogError("imgTxt == null!");
    run();
    return {};
  }
  std::vector<float> imgTargets(GraphicsUnder<engine::Image>(imgTxt).size(), targetAlpha);
  std::vector<float> txtTargets(GraphicsUnder<engine::Text>(imgTxt).size(), targetAlpha);
  std::vector<float> rawTargets(GraphicsUnder<engine::RawImage>(imgTxt).size(), targetAlpha);
  if (!node()->activeInHierarchy()) {
    run();
    GameDebug::LogError("UIAnimTools: the node '" + node()->name() + "' is inactive, the fade cannot run");
    return {};
  }
  return UIAlpha(imgTxt, std::move(imgTargets), std::move(txtTargets), std::move(rawTargets), time, std::move(callback),
                 easeType, std::move(setColorAction));
}

engine::SequenceHandle UIAnimTools::UIAlpha(engine::Node* imgTxt, std::vector<float> imgTargetAlpha,
                                            std::vector<float> txtTargetAlpha, std::vector<float> rawImgtxtTargetAlpha,
                                            float time, Action callback, EaseType easeType,
                                            SetColorAction setColorAction) {
  if (destroyed() || !node() || !imgTxt) {
    if (callback) callback();
    return {};
  }
  // Scheduled apart from the sequence, so the callback still comes after `time` when the sequence
  // finds nothing to fade and returns early.
  if (callback) DoActionDelay()->DelayDoAction(time, std::move(callback));
  return StartSequence(AlphaSequence(imgTxt, std::move(imgTargetAlpha), std::move(txtTargetAlpha),
                                     std::move(rawImgtxtTargetAlpha), time, easeType, std::move(setColorAction)));
}

// A coroutine outlives the call that started it, so the lists are taken by value and the node as a
// Ref.
engine::Sequence UIAnimTools::AlphaSequence(engine::Ref<engine::Node> imgTxt, std::vector<float> imgTargets,
                                            std::vector<float> txtTargets, std::vector<float> rawTargets, float time,
                                            EaseType easeType, SetColorAction setColorAction) {
  if (imgTargets.empty() && txtTargets.empty() && rawTargets.empty()) co_return;
  // The fallback for graphics without an entry of their own: the first image target, else the
  // first text target, else the first raw image target.
  const float defaultTarget =
      !imgTargets.empty() ? imgTargets[0] : (!txtTargets.empty() ? txtTargets[0] : rawTargets[0]);
  if (!imgTxt) co_return;
  FadeTrack<engine::Image> images;
  FadeTrack<engine::Text> texts;
  FadeTrack<engine::RawImage> raws;
  images.Begin(imgTxt.get(), imgTargets, defaultTarget, setColorAction);
  texts.Begin(imgTxt.get(), txtTargets, defaultTarget, setColorAction);
  raws.Begin(imgTxt.get(), rawTargets, defaultTarget, setColorAction);
  // Hidden graphics already took their targets in Begin, so without visible ones there is nothing
  // to step.
  if (images.graphics.empty() && texts.graphics.empty() && raws.graphics.empty()) co_return;
  float timer = 0.0f;
  // Runs at least once and ends with a step past `time`. For 0.1 s at 0.04 s per frame the timer
  // reads 0.04, 0.08 and 0.12, and the last progress of 1.2 is limited to 1.
  do {
    co_await engine::WaitNextFrame{};
    timer += engine::Time::deltaTime();
    const float e = std::clamp(Evaluate(easeType, RawProgress(timer, time)), 0.0f, 1.0f);
    images.Step(e, setColorAction);
    texts.Step(e, setColorAction);
    raws.Step(e, setColorAction);
  } while (timer <= time);
}

engine::SequenceHandle UIAnimTools::UIColor(engine::Node* imgTxt, engine::Color color, float time, Action callback,
                                            EaseType easeType, bool includeChild) {
  if (destroyed() || !node()) return {};
  if (!imgTxt) {
    if (callback) callback();
    return {};
  }
  return StartSequence(ColorSequence(imgTxt, color, time, std::move(callback), easeType, includeChild));
}

engine::Sequence UIAnimTools::ColorSequence(engine::Ref<engine::Node> imgTxt, engine::Color color, float time,
                                            Action callback, EaseType easeType, bool includeChild) {
  std::vector<engine::Ref<engine::Image>> images;
  std::vector<engine::Ref<engine::Text>> texts;
  // Without includeChild only the image and text on the node itself change. Raw images are not
  // part of a color change in either case.
  if (includeChild) {
    images = Refs(GraphicsUnder<engine::Image>(imgTxt.get()));
    texts = Refs(GraphicsUnder<engine::Text>(imgTxt.get()));
  } else if (imgTxt) {
    if (auto* img = imgTxt->GetComponent<engine::Image>()) images.emplace_back(img);
    if (auto* txt = imgTxt->GetComponent<engine::Text>()) texts.emplace_back(txt);
  }
  // Blends from the color the previous frame left, so the change runs ahead of the plain ease:
  // from 0 to 1, e = 0.5 gives 0.5 and a following e = 0.75 gives 0.875.
  auto toward = [&](float e) {
    for (auto& img : images)
      if (img) img->SetColor(engine::color::Lerp(img->color(), color, e));
    for (auto& txt : texts)
      if (txt) txt->SetColor(engine::color::Lerp(txt->color(), color, e));
  };
  if (!images.empty() || !texts.empty()) {
    float timer = 0.0f;
    while (timer <= time) {
      co_await engine::WaitNextFrame{};
      timer += engine::Time::deltaTime();
      toward(std::clamp(Evaluate(easeType, RawProgress(timer, time)), 0.0f, 1.0f));
    }
    // Lands exactly on the color even when the curve does not end at 1.
    toward(1.0f);
  }
  // Reached at once when there is nothing to color. A sequence stopped before this point does not
  // run the callback.
  if (callback) callback();
}

engine::SequenceHandle UIAnimTools::RectMove(engine::RectTransform* rect, engine::Vector2 targetPos, float time,
                                             Action callback, EaseType easeType) {
  if (destroyed() || !node()) return {};
  if (callback) DoActionDelay()->DelayDoAction(time, std::move(callback));
  return StartSequence(MoveSequence(rect, targetPos, time, easeType));
}

engine::Sequence UIAnimTools::MoveSequence(engine::Ref<engine::RectTransform> rect, engine::Vector2 targetPos,
                                           float time, EaseType easeType) {
  if (!rect) co_return;
  float timer = 0.0f;
  const engine::Vector2 start = rect->anchoredPosition();
  for (;;) {
    // Tested again after each wait, because the rect may have been destroyed in between.
    if (!rect) co_return;
    // Checked before the step, so the exact target is set one frame after the timer passes `time`,
    // whatever the curve's last value was.
    if (timer > time) {
      rect->SetAnchoredPosition(targetPos);
      co_return;
    }
    timer += engine::Time::deltaTime();
    rect->SetAnchoredPosition(start + (targetPos - start) * Evaluate(easeType, RawProgress(timer, time)));
    co_await engine::WaitNextFrame{};
  }
}

void UIAnimTools::StopAllAnim() { StopAllSequences(); }

// Changes alpha only; each graphic keeps its red, green and blue.
void UIAnimTools::SetImgTxtAlpha(engine::Node* imgTxt, float targetAlpha) {
  if (!imgTxt) return;
  for (auto* g : GraphicsUnder<engine::Image>(imgTxt)) SetAlpha(g, targetAlpha);
  for (auto* g : GraphicsUnder<engine::RawImage>(imgTxt)) SetAlpha(g, targetAlpha);
  for (auto* g : GraphicsUnder<engine::Text>(imgTxt)) SetAlpha(g, targetAlpha);
}

// Clears the three lists before filling them. Hidden graphics are included, so the positions stay
// the same when nodes are shown or hidden between reading and fading.
void UIAnimTools::GetImgTxtAlpha(engine::Node* imgTxt, std::vector<float>& imgAlpha, std::vector<float>& txtAlpha,
                                 std::vector<float>& rawAlpha) {
  AlphaList<engine::Image>(imgTxt, imgAlpha);
  AlphaList<engine::Text>(imgTxt, txtAlpha);
  AlphaList<engine::RawImage>(imgTxt, rawAlpha);
}

void UIAnimTools::GetImgTxtOringinalColor(engine::Node* imgTxt, std::vector<engine::Color>& imgColors,
                                          std::vector<engine::Color>& txtColors) {
  ColorList<engine::Image>(imgTxt, imgColors);
  ColorList<engine::Text>(imgTxt, txtColors);
}

void UIAnimTools::GetImgTxtOringinalColor(engine::Node* imgTxt, std::vector<engine::Color>& imgColors,
                                          std::vector<engine::Color>& txtColors,
                                          std::vector<engine::Color>& rawColors) {
  GetImgTxtOringinalColor(imgTxt, imgColors, txtColors);
  ColorList<engine::RawImage>(imgTxt, rawColors);
}

void UIAnimTools::SetImgTxtColor(engine::Node* imgTxt, engine::Color targetColor, bool /*includeChild*/) {
  // Descendants are always included: the flag is part of the signature callers know.
  for (auto* g : GraphicsUnder<engine::Image>(imgTxt)) g->SetColor(targetColor);
  // Raw images keep their color here. A null node changes nothing, since GraphicsUnder then
  // returns empty lists.
  for (auto* g : GraphicsUnder<engine::Text>(imgTxt)) g->SetColor(targetColor);
}

// Colors just the graphics handed in, without looking at their children, and skips null entries.
void UIAnimTools::SetImgTxtListColor(const std::vector<engine::Image*>& imgs, const std::vector<engine::Text*>& txts,
                                     engine::Color targetColor) {
  for (auto* g : imgs)
    if (g) g->SetColor(targetColor);
  for (auto* g : txts)
    if (g) g->SetColor(targetColor);
}
