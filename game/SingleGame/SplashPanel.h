#pragma once
// Plays the splash pictures one after another on one image, in real time: each fades in over
// 0.2 s while growing towards 1.2 times its size, stays for its show time, fades out over 0.2 s.
#include "Common/TransformAnim.h"
#include "Common/UIAnimTools.h"
#include "SingleGame/LaunchImage.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

#include <functional>
#include <vector>

class SplashPanel : public engine::Component {
  ENGINE_COMPONENT(SplashPanel, engine::Component)
 public:
  using Action = std::function<void()>;
  static constexpr int BeginIndex = -1;
  static constexpr float fadeTime = 0.2f;
  static constexpr float endScale = 1.2f;

  // The first image among the children when not set.
  engine::Ref<engine::Image> splashImg;
  std::vector<LaunchImage> launchImages;

  int curIndex() const { return m_CurIndex; }

  // Calls `animEnd` once the last picture has gone, at once when there are none.
  void Init(Action animEnd);
  void Start() override;
  void Update() override;

 private:
  UIAnimTools* UIAnim();
  TransformAnim* TransformAnimator();
  void BeginShowImage();
  void EndShowImage();

  engine::Ref<UIAnimTools> m_UIAnim;
  bool m_InAnim = false;
  int m_CurIndex = BeginIndex;
  float m_LastBeginShowTime = 0;
  bool m_ImageHasShowedEnd = false;
  Action m_AnimEnd;
  engine::Ref<TransformAnim> m_TransformAnim;
};
