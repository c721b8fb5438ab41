#include "SingleGame/SplashPanel.h"

#include "engine/core/ReflectionJson.h"

void LaunchImage::Reflect(engine::Fields<LaunchImage>& f) {
  f("sprite", &LaunchImage::sprite)("showTime", &LaunchImage::showTime);
}

ENGINE_REGISTER_COMPONENT(SplashPanel) {
  f("splashImg", &SplashPanel::splashImg)("launchImages", &SplashPanel::launchImages);
}

void SplashPanel::Init(Action animEnd) { m_AnimEnd = std::move(animEnd); }
void SplashPanel::Start() { engine::Component::Start(); }
void SplashPanel::Update() { engine::Component::Update(); }
UIAnimTools* SplashPanel::UIAnim() { return nullptr; }
TransformAnim* SplashPanel::TransformAnimator() { return nullptr; }
void SplashPanel::BeginShowImage() {}
void SplashPanel::EndShowImage() {}
