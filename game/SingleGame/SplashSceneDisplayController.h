#pragma once
// The first screen: plays the splash pictures, then enters the current level.
#include "Common/ViewController.h"
#include "GameCommon/ResourcesPreloadHelper.h"
#include "SingleGame/SplashPanel.h"
#include "engine/core/Node.h"

#include <string>

class DoActionDelay;

class SplashSceneDisplayController : public ViewController {
  ENGINE_COMPONENT(SplashSceneDisplayController, ViewController)
 public:
  // Where the extra cover would come from; this game has none.
  static inline const std::string fakeLoginLoadingAnimPath;

  // A preloader slot that nothing fills.
  engine::Ref<ResourcesPreloadHelper> m_ResourcesPreloadHelper;
  engine::Ref<SplashPanel> m_Panel;
  // An optional extra cover shown after the pictures; this game has none.
  engine::Ref<engine::Node> fakeLoginLoadingAnim;

  // Loads the splash panel under the screen and starts its pictures.
  void DidLoadView() override;
  // Drops the panel and the extra cover.
  void WillHideView() override;
  void OnViewDelete() override;

 private:
  void OnSplashEnd();
  ::DoActionDelay* DelayRunner();

  engine::Ref<::DoActionDelay> m_DoActionDelay;
};
