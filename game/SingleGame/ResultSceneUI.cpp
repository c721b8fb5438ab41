/*
 * Shows how a level ended and turns button clicks into calls on the listener. Awake binds the
 * buttons; Init then picks the won or lost half, fills in the texts and, for a win, starts the
 * star sequence. What follows a click is not decided here: the handlers go through Report, which
 * drops the call when there is no listener.
 */
#include "SingleGame/ResultSceneUI.h"

#include "UtilityShared/GameDebug.h"
#include "UtilityShared/StringOf.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(ResultSceneUI) {
  f("addScoreText", &ResultSceneUI::addScoreText);
  f("levelText", &ResultSceneUI::levelText);
  f("winGo", &ResultSceneUI::winGo);
  f("loseGo", &ResultSceneUI::loseGo);
  f("againBtn", &ResultSceneUI::againBtn);
  f("adMultiBtn", &ResultSceneUI::adMultiBtn);
  f("nextBtn", &ResultSceneUI::nextBtn);
  f("starParent", &ResultSceneUI::starParent);
  f("loseAnimCtrl", &ResultSceneUI::loseAnimCtrl);
  f("starPref", &ResultSceneUI::starPref);
  f("backBtn", &ResultSceneUI::backBtn);
}

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void ResultSceneUI::Awake() {
  PanelCommon::Awake();
  // The stars' sparkles and the celebration draw over the panel, through the UI effects camera.
  uiFXCamera();
  // Both halves stay on until Init switches one of them off.
  SetActive(winGo, true);
  SetActive(loseGo, true);
  if (starPref) starPref->node()->SetActive(false);
  // The template names the buttons; their clicks are bound here.
  engine::Ref<ResultSceneUI> self(this);
  // A missing node, or one without a Button, is skipped, so a template may leave buttons out. The
  // handler holds a Ref rather than a bare pointer, so a click after the panel is gone does
  // nothing.
  auto bind = [&](const engine::Ref<engine::Node>& go, void (ResultSceneUI::*handler)()) {
    if (!go) return;
    if (auto* button = go->GetComponent<engine::Button>())
      button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(againBtn, &ResultSceneUI::OnClickAnotherGame);
  bind(adMultiBtn, &ResultSceneUI::OnClickAdMulti);
  bind(nextBtn, &ResultSceneUI::OnClicNext);
  bind(backBtn, &ResultSceneUI::OnClickGoBack);
}

bool ResultSceneUI::OnMenuKey(engine::MenuKey key) {
  if (key != engine::MenuKey::Submit) return false;
  // A button that is missing or whose Press returns false passes the key on to the next; if
  // neither takes it, the key is reported as not handled.
  for (const auto& go : {nextBtn, againBtn})
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr; button && button->Press()) return true;
  return false;
}

void ResultSceneUI::Init(const PersonalResultPanelData& data) {
  if (data.win) {
    SetActive(winGo, true);
    SetActive(loseGo, false);
    if (starPref && starParent) ShowStar(data.star);
  } else {
    SetActive(winGo, false);
    SetActive(loseGo, true);
  }
  if (levelText) levelText->SetText(fmt::format("level{0}", data.level));
  SetAddScore(data.coin);
}

void ResultSceneUI::ShowStar(int star) { StartSequence(StarSequence(star)); }

// Makes all three copies first, each set with Init(false), then settles one per starInterval. With
// star = 2 they get true, true and false, about 0, 0.3 and 0.6 seconds in.
engine::Sequence ResultSceneUI::StarSequence(int star) {
  std::vector<engine::Ref<Star>> stars;
  for (int i = 0; i < 3; ++i) {
    Star* copy = engine::Instantiate(*starPref, starParent->node());
    if (!copy) co_return;
    copy->node()->SetActive(true);
    copy->Init(false);
    stars.emplace_back(copy);
  }
  for (int i = 0; i < 3; ++i) {
    // Time passes between the steps, so a star may have been destroyed meanwhile; its Ref then
    // reads null.
    if (stars[i]) stars[i]->Init(i < star);
    co_await engine::WaitSeconds{starInterval};
  }
}

void ResultSceneUI::SetAddScore(float coin) {
  if (addScoreText) addScoreText->SetText(str::Of(coin));
}

void ResultSceneUI::HideAdMultiBtn() { SetActive(adMultiBtn, false); }

// Defined here and not in the header, which works as long as its callers are in this file too.
template <class F>
void ResultSceneUI::Report(F&& call) {
  if (IResultSceneUI* listener = uiListener()) call(*listener);
}

void ResultSceneUI::OnClickAnotherGame() {
  Report([](IResultSceneUI& l) { l.OnClickAgain(); });
}
void ResultSceneUI::OnClickSkip() {
  Report([](IResultSceneUI& l) { l.OnClickSkip(); });
}
void ResultSceneUI::OnClickAdMulti() {
  Report([](IResultSceneUI& l) { l.OnClickAdMulti(); });
}
void ResultSceneUI::OnClicNext() {
  Report([](IResultSceneUI& l) { l.OnClickNext(); });
}
void ResultSceneUI::OnClickGoBack() {
  Report([](IResultSceneUI& l) { l.OnClickGoBack(); });
}
