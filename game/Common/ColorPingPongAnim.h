#pragma once
// A colour that swings for ever between two colours, half a period each way (breathing buttons
// and texts). Variants supply the colour's setter and getter.
#include "Common/RendererAnim.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

class ColorPingPongAnim : public engine::Component {
  ENGINE_COMPONENT(ColorPingPongAnim, engine::Component)
 public:
  using SetColor = std::function<void(engine::Color)>;
  using GetColor = std::function<engine::Color()>;

  float period = 1.0f;
  // Authored settings no step reads.
  engine::AnimationCurve m_ForwardCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve m_BackwardCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<RendererAnim> mRendererAnim;
  engine::Color fromColor = engine::color::White;
  engine::Color toColor = engine::color::Red;

  void Init(engine::Color fromColor, engine::Color toColor);
  void Play();
  void Stop();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual SetColor SetColorFunc() = 0;
  virtual GetColor GetColorFunc() = 0;
  // The variants play on enabling only when asked to.
  virtual bool PlaysOnEnable() const { return true; }

  SetColor m_SetColorFunc;
  GetColor m_GetColorFunc;
  bool m_StopAnim = false;

 private:
  engine::Sequence Half(bool forward);
};

class UIImagePingPongAnim : public ColorPingPongAnim {
  ENGINE_COMPONENT(UIImagePingPongAnim, ColorPingPongAnim)
 public:
  bool selfStart = true;
  engine::Ref<engine::Image> m_Image;  // found among the node and its active children when not set

  void Start() override;

 protected:
  SetColor SetColorFunc() override;
  GetColor GetColorFunc() override;
  bool PlaysOnEnable() const override { return selfStart; }
};

class UITextPingPongAnim : public ColorPingPongAnim {
  ENGINE_COMPONENT(UITextPingPongAnim, ColorPingPongAnim)
 public:
  bool selfStart = true;
  engine::Ref<engine::Text> m_Text;  // found among the node and its active children when not set

  void Start() override;

 protected:
  SetColor SetColorFunc() override;
  GetColor GetColorFunc() override;
  bool PlaysOnEnable() const override { return selfStart; }
};

// The image variant that also tints its own copy of the image's material (made on the first frame).
class UIImageColorPingPong : public UIImagePingPongAnim {
  ENGINE_COMPONENT(UIImageColorPingPong, UIImagePingPongAnim)
 public:
  void Start() override;

 protected:
  SetColor SetColorFunc() override;

  std::shared_ptr<engine::Material> m_Mat;
};
