#pragma once
// Fades, colour changes and slides of interface elements over a time with an ease type. Each runs
// as a per-frame sequence on this component; fade and slide completions are timed in real seconds
// on the tool's own delayed-action runner, so they die with the tool's node.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <functional>
#include <vector>

class DoActionDelay;
namespace engine {
class Image;
class Text;
class RawImage;
}  // namespace engine

class UIAnimTools : public engine::Component {
  ENGINE_COMPONENT(UIAnimTools, engine::Component)
 public:
  enum class EaseType : int { Curve = 0, Line = 1, OutSine = 2 };
  using Action = std::function<void()>;
  // Called after each fade step with the colour just set and the element's rect.
  using SetColorAction = std::function<void(engine::Color, engine::RectTransform*)>;

  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  // Found or added on this node the first time it is needed.
  ::DoActionDelay* DoActionDelay();

  // Every image, text and raw image under imgTxt (inactive ones included) to targetAlpha; those
  // under hidden nodes take it at once, when the fade starts.
  engine::SequenceHandle UIAlpha(engine::Node* imgTxt, float targetAlpha, float time, Action callback = {},
                                 EaseType easeType = EaseType::Curve, SetColorAction setColorAction = {});
  // The n-th image, text and raw image to the n-th entry of its list (the first listed value when
  // a list is short).
  engine::SequenceHandle UIAlpha(engine::Node* imgTxt, std::vector<float> imgTargetAlpha,
                                 std::vector<float> txtTargetAlpha, std::vector<float> rawImgtxtTargetAlpha, float time,
                                 Action callback = {}, EaseType easeType = EaseType::Curve,
                                 SetColorAction setColorAction = {});
  engine::SequenceHandle UIColor(engine::Node* imgTxt, engine::Color color, float time, Action callback = {},
                                 EaseType easeType = EaseType::Line, bool includeChild = true);
  engine::SequenceHandle RectMove(engine::RectTransform* rect, engine::Vector2 targetPos, float time,
                                  Action callback = {}, EaseType easeType = EaseType::Curve);
  // Stops every fade, colour change and slide where it is; scheduled completions still run.
  void StopAllAnim();
  void InitCurve(engine::AnimationCurve _curve) { curve = std::move(_curve); }

  // The eased progress for raw progress t.
  float Evaluate(EaseType easeType, float t) const;
  static float OnLineEvaluate(float x) { return x; }
  static float OnSineEvaluate(float x);

  static void SetImgTxtAlpha(engine::Node* imgTxt, float targetAlpha);
  static void GetImgTxtAlpha(engine::Node* imgTxt, std::vector<float>& imgAlpha, std::vector<float>& txtAlpha,
                             std::vector<float>& rawAlpha);
  static void GetImgTxtOringinalColor(engine::Node* imgTxt, std::vector<engine::Color>& imgColors,
                                      std::vector<engine::Color>& txtColors);
  static void GetImgTxtOringinalColor(engine::Node* imgTxt, std::vector<engine::Color>& imgColors,
                                      std::vector<engine::Color>& txtColors, std::vector<engine::Color>& rawColors);
  static void SetImgTxtColor(engine::Node* imgTxt, engine::Color targetColor, bool includeChild);
  static void SetImgTxtListColor(const std::vector<engine::Image*>& imgs, const std::vector<engine::Text*>& txts,
                                 engine::Color targetColor);

 private:
  engine::Sequence AlphaSequence(engine::Ref<engine::Node> imgTxt, std::vector<float> imgTargets,
                                 std::vector<float> txtTargets, std::vector<float> rawTargets, float time,
                                 EaseType easeType, SetColorAction setColorAction);
  engine::Sequence ColorSequence(engine::Ref<engine::Node> imgTxt, engine::Color color, float time, Action callback,
                                 EaseType easeType, bool includeChild);
  engine::Sequence MoveSequence(engine::Ref<engine::RectTransform> rect, engine::Vector2 targetPos, float time,
                                EaseType easeType);

  engine::Ref<::DoActionDelay> _mDoActionDelay;
};
