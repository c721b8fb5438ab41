/*
 * Plays a list of pictures on one image as a small state machine stepped by Update. Init stores
 * the end callback and arms playback, and the next Update begins the first picture. From then on
 * the real time since a picture began decides whether it stays, fades out or gives way to the
 * next. After the last one playback stops and the callback runs.
 */
#include "SingleGame/SplashPanel.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <fmt/format.h>

void LaunchImage::Reflect(engine::Fields<LaunchImage>& f) {
  ENGINE_FIELD(sprite);
  ENGINE_FIELD(showTime);
}

ENGINE_REGISTER_COMPONENT(SplashPanel) {
  ENGINE_FIELD(splashImg);
  ENGINE_FIELD(launchImages);
}

namespace {

// The picture's file name: what a log reader recognises.
std::string SpriteName(const LaunchImage& image) {
  if (!image.sprite) return "null";
  const std::string& path = image.sprite->path();
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
  // returned.
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

void SplashPanel::Init(Action animEnd) {
  m_AnimEnd = std::move(animEnd);
  if (launchImages.empty()) {
    m_InAnim = false;
    if (m_AnimEnd) m_AnimEnd();
    return;
  }
  // BeginIndex marks a sequence that is armed but not begun; Update must replace it before the
  // index is used on the list.
  m_CurIndex = BeginIndex;
  m_InAnim = true;
}

void SplashPanel::Start() {
  engine::Component::Start();
  // An image assigned beforehand starts fully transparent, so the first fade-in has something to
  // rise from.
  if (splashImg)
    UIAnimTools::SetImgTxtAlpha(splashImg->node(), 0.0f);
  else
    splashImg = node()->GetComponentInChildren<engine::Image>(true);
}

void SplashPanel::Update() {
  engine::Component::Update();
  if (!m_InAnim) return;
  if (m_CurIndex == BeginIndex) {
    m_CurIndex = 0;
    BeginShowImage();
    return;
  }
  const float elapsed = engine::Time::realtimeSinceStartup() - m_LastBeginShowTime;
  // The index is valid here as long as launchImages is not shortened during playback.
  const float showTime = launchImages[static_cast<std::size_t>(m_CurIndex)].showTime;
  // With a show time of 2 s the picture stays until 2.0 s, fades out until 2.2 s, and the next
  // begins on the first frame after that. The fade-in is part of the 2 s.
  if (elapsed <= showTime) return;
  if (elapsed <= showTime + fadeTime) {
    // The flag lets the fade-out start once, not on every frame of its window. A frame long enough
    // to jump over the window skips the fade-out.
    if (!m_ImageHasShowedEnd) {
      m_ImageHasShowedEnd = true;
      EndShowImage();
    }
    return;
  }
  ++m_CurIndex;
  if (static_cast<std::size_t>(m_CurIndex) < launchImages.size()) {
    BeginShowImage();
    return;
  }
  // Cleared along with the callback, so later updates return early and the end is reported once.
  m_InAnim = false;
  if (m_AnimEnd) m_AnimEnd();
}

UIAnimTools* SplashPanel::UIAnim() {
  if (!m_UIAnim) m_UIAnim = node()->AddComponent<UIAnimTools>();
  return m_UIAnim.get();
}

TransformAnim* SplashPanel::TransformAnimator() {
  if (!m_TransformAnim) {
    m_TransformAnim = node()->AddComponent<TransformAnim>();
    // The linear curve gives growth at a constant rate; it is set once, when the animator is first
    // needed.
    m_TransformAnim->SetCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  }
  return m_TransformAnim.get();
}

void SplashPanel::BeginShowImage() {
  const LaunchImage& image = launchImages[static_cast<std::size_t>(m_CurIndex)];
  m_LastBeginShowTime = engine::Time::realtimeSinceStartup();
  m_ImageHasShowedEnd = false;
  GameDebug::LogShowy(fmt::format("显示Image:{0}   time：{1}", SpriteName(image), m_LastBeginShowTime));
  engine::Image* img = splashImg.get();
  // Without an image the clock is already running, so the sequence still advances and ends on
  // time.
  if (!img) return;
  img->SetSprite(image.sprite);
  img->SetNativeSize();
  UIAnim()->UIAlpha(img->node(), 1.0f, fadeTime);
  // Each picture grows from its own size, not from where the previous one stopped.
  engine::Transform* trans = img->node()->transform();
  trans->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  TransformAnimator()->ScaleTo(trans, engine::Vector3(endScale, endScale, endScale), image.showTime, {});
}

void SplashPanel::EndShowImage() {
  const LaunchImage& image = launchImages[static_cast<std::size_t>(m_CurIndex)];
  GameDebug::LogShowy(
      fmt::format("隐藏Image:{0}   time：{1}", SpriteName(image), engine::Time::realtimeSinceStartup()));
  if (splashImg) UIAnim()->UIAlpha(splashImg->node(), 0.0f, fadeTime);
}
