#pragma once
// Creates, stacks and switches screens, running each switch through the fixed sequence of view
// callbacks and, where asked, through the transition animation. One switch at a time: start the
// next only after the previous one reached the new screen's DidLoadView.
#include "Common/ViewController.h"
#include "Common/ViewControllerLoadAnimation.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class DoActionDelay;

class ViewControllerNav : public engine::Component {
  ENGINE_COMPONENT(ViewControllerNav, engine::Component)
 public:
  template <class T>
  using InitCallback = std::function<void(T*)>;

  std::vector<engine::Ref<ViewController>> m_Displays;  // every controller created, never shrinks
  std::vector<engine::Ref<ViewController>> m_Stack;     // shown order; the last is the top
  engine::Ref<ViewControllerLoadAnimation> UIChangeAnimation;
  std::function<void(ViewController*)> OnDisplayClose;
  std::map<std::string, bool> m_PlayAnim;
  bool animEnd = false;
  bool loadDCEnd = false;

  template <class T>
  T* LoadDisplay() {
    return LoadDisplay<T>(std::string(), true, InitCallback<T>(), true);
  }
  template <class T>
  T* LoadDisplay(bool showAnim) {
    return LoadDisplay<T>(std::string(), showAnim, InitCallback<T>(), true);
  }
  template <class T>
  T* LoadDisplay(InitCallback<T> onInit, bool deletePreUI) {
    return LoadDisplay<T>(std::string(), true, std::move(onInit), deletePreUI);
  }
  // An empty displayId stands for T's class name.
  template <class T>
  T* LoadDisplay(std::string displayId, bool showAnim, InitCallback<T> onInit, bool DeletePreUI) {
    InitCallback<ViewController> init;
    if (onInit) init = [onInit = std::move(onInit)](ViewController* c) { onInit(static_cast<T*>(c)); };
    return static_cast<T*>(Load(T::StaticType(), std::move(displayId), showAnim, std::move(init), DeletePreUI));
  }

  template <class T>
  T* FindDisplay() const {
    return static_cast<T*>(Find(T::StaticType(), nullptr));
  }
  template <class T>
  T* FindDisplay(const std::string& displayId) const {
    return static_cast<T*>(Find(T::StaticType(), &displayId));
  }
  template <class T>
  T* CreateDisplay(const std::string& displayId, InitCallback<T> /*not called here*/ = {}) {
    return static_cast<T*>(Create(T::StaticType(), displayId));
  }

  ViewController* GetPeek() const;
  ViewController* Pop();
  void Remove(ViewController* controller);
  void MoveToTop(ViewController* controller);
  // 0 when absent, the same as the bottom one.
  int GetIndex(ViewController* controller) const;
  void GoBackToPreDC();
  void ReleaseAll();

  // The steps of a switch.
  void OnDCToActive(ViewController* controller, ViewController* previous);
  void OnShowAnimEnd(ViewController* controller, ViewController* previous);
  void OnPlayLoadingAnimEnd(ViewController* controller, ViewController* previous);
  void OnDCWillLoadDisplayEnd(ViewController* controller, ViewController* previous);
  void DidLoadDisplay(ViewController* controller, ViewController* previous);
  void OnDidLoadDisplayEnd(ViewController* controller);
  void OnLoadDCHideAnimEnd(ViewController* controller);
  void OnDCToDisActive(ViewController* controller, ViewController* newTop);
  void OnGoBackHideAnimEnd(ViewController* controller);
  void JustActiveDC(ViewController* controller);

  void OnDestroy() override;

 private:
  ViewController* Load(const engine::ComponentType& type, std::string displayId, bool showAnim,
                       InitCallback<ViewController> onInit, bool deletePreUI);
  ViewController* Find(const engine::ComponentType& type, const std::string* displayId) const;
  ViewController* Create(const engine::ComponentType& type, const std::string& displayId);
  // The animation flag of the id and whether there is an animation to play.
  bool PlaysAnim(const ViewController* controller) const;
  // Hides the previous screen when asked and lets the new one prepare itself.
  void WillLoadDC(ViewController* controller, ViewController* previous);
  ::DoActionDelay* DelayRunner();

  engine::Ref<::DoActionDelay> _mDoActionDelay;
};
