#include "SingleGame/SplashSceneDisplayController.h"

#include "Common/ResourceManager.h"
#include "Common/ViewPath.h"
#include "EngineUtilities/DoActionDelay.h"
#include "SingleGame/Game.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(SplashSceneDisplayController) {
  ENGINE_FIELD(m_ResourcesPreloadHelper);
  ENGINE_FIELD(m_Panel);
  ENGINE_FIELD(fakeLoginLoadingAnim);
}

void SplashSceneDisplayController::DidLoadView() {
  ViewController::DidLoadView();
  m_Panel = ResourceManager::Load<SplashPanel>(ViewPath::LaunchPanel).Instantiate(node());
  engine::Ref<SplashSceneDisplayController> self(this);
  // A panel without pictures calls this from inside Init, so OnSplashEnd can run before
  // DidLoadView has returned.
  auto onEnd = [self] {
    if (self) self->OnSplashEnd();
  };
  if (m_Panel)
    m_Panel->Init(onEnd);
  else
    onEnd();  // no pictures to show: straight on to the level
}

void SplashSceneDisplayController::OnSplashEnd() {
  // The extra cover is optional and this game names none: nothing to look up.
  if (!fakeLoginLoadingAnimPath.empty())
    fakeLoginLoadingAnim = ResourceManager::Load<engine::Node>(fakeLoginLoadingAnimPath).Instantiate();
  // A level chosen meanwhile (the level list, --level) has already replaced the splash.
  engine::Ref<SplashSceneDisplayController> self(this);
  DelayRunner()->DelayDoAction(0.1f, [self] {
    // Tested when the delay ends, not when it is set: within that 0.1 s the screen may have been
    // destroyed or marked for deletion.
    if (!self || self->toDelete()) return;
    if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
  });
}

void SplashSceneDisplayController::WillHideView() {
  ViewController::WillHideView();
  if (m_Panel) world().Destroy(m_Panel->node());
  // The cover was instantiated without this node as its parent, so it needs a destroy call of its
  // own.
  if (fakeLoginLoadingAnim) world().Destroy(fakeLoginLoadingAnim.get());
}

void SplashSceneDisplayController::OnViewDelete() {
  ViewController::OnViewDelete();
  world().Destroy(node());
}

::DoActionDelay* SplashSceneDisplayController::DelayRunner() {
  if (!m_DoActionDelay) m_DoActionDelay = node()->AddComponent<::DoActionDelay>();
  return m_DoActionDelay.get();
}
