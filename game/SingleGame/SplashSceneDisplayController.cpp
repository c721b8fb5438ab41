#include "SingleGame/SplashSceneDisplayController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(SplashSceneDisplayController) {
  f("m_ResourcesPreloadHelper", &SplashSceneDisplayController::m_ResourcesPreloadHelper)(
      "m_Panel", &SplashSceneDisplayController::m_Panel)("fakeLoginLoadingAnim",
                                                         &SplashSceneDisplayController::fakeLoginLoadingAnim);
}

void SplashSceneDisplayController::DidLoadView() {}
void SplashSceneDisplayController::WillHideView() {}
void SplashSceneDisplayController::OnViewDelete() {}
void SplashSceneDisplayController::OnSplashEnd() {}
::DoActionDelay* SplashSceneDisplayController::DelayRunner() { return nullptr; }
