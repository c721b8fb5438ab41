// The interface kit's demo scene: a navigator loads a panel behind the loading cover, the panel
// counts a number up and fills a bar, and the notice dialog asks first in English, then in Chinese.
#include "Common/NormalSceneLoadingAnim.h"
#include "Common/NumShow.h"
#include "Common/PanelCommon.h"
#include "Common/ResourceManager.h"
#include "Common/SliderAnim.h"
#include "Common/ViewControllerNav.h"
#include "GameCommon/NoticePanel.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

namespace {

class UIKitDemoScreen : public ViewController {
  ENGINE_COMPONENT(UIKitDemoScreen, ViewController)
 public:
  void WillLoadView(LoadCompletion completion) override {
    m_Panel = ResourceManager::Load<PanelCommon>("Scene/Showcase/UIKitDemoPanel").Instantiate(node());
    if (m_Panel) m_Panel->SetViewController(this);
    completion(this);
  }
  void OnLoadedViewEnd() override {
    if (!m_Panel) return;
    if (auto* coins = m_Panel->node()->GetComponentInChildren<NumShow>()) {
      coins->Init(0, "", " coins", 0);
      coins->set_num(1250);
    }
    if (auto* bar = m_Panel->node()->GetComponentInChildren<SliderAnim>()) {
      bar->ResetAnim();
      bar->PlaySlider(4.0f, {});
    }
  }

 private:
  engine::Ref<PanelCommon> m_Panel;
};

class UIKitDemo : public engine::Component {
  ENGINE_COMPONENT(UIKitDemo, engine::Component)
 public:
  void Start() override {
    engine::Component::Start();
    engine::Node* root = world().CreateUINode("DisplayControllerRoot");
    auto* nav = root->AddComponent<ViewControllerNav>();
    nav->UIChangeAnimation =
        ResourceManager::Load<NormalSceneLoadingAnim>(ResourceManager::sceneLoadingAnimPath).Instantiate(root);
    nav->LoadDisplay<UIKitDemoScreen>();
    m_Notice = ResourceManager::Load<NoticePanel>("Scene/Common/UI/NoticePanel").Instantiate();
    StartSequence(AskTwice());
  }

 private:
  engine::Sequence AskTwice() {
    co_await engine::WaitSeconds{1.2f};
    if (m_Notice)
      m_Notice->Init(NoticePanelData("Notice", "Your pet found 1250 coins!\nKeep them?", "Keep", "Later", {}, {}));
    co_await engine::WaitSeconds{1.8f};
    // The shipped Chinese font holds only the characters of the language tables: these words
    // are all found there.
    if (m_Notice)
      m_Notice->Init(NoticePanelData("提示", "你的宠物获得1250金币！\n现在领取吗？", "确定", "取消", {}, {}));
  }

  engine::Ref<NoticePanel> m_Notice;
};

}  // namespace

ENGINE_REGISTER_COMPONENT(UIKitDemoScreen) {}
ENGINE_REGISTER_COMPONENT(UIKitDemo) {}
