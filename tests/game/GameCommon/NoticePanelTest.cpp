/*
 * Drives the notice dialog, the scaling tip and the toast through showing, hiding and removal. The
 * dialog is put together by hand and then filled through Init, either as a notice with buttons or
 * as a bare message. Its state flags change at once while the widgets follow after an animation,
 * so the tests check both, before and after running frames. Frames here last 0.25 s, which the
 * frame counts rely on.
 */
#include "GameCommon/NoticePanel.h"
#include "GameCommon/ScaleTips.h"
#include "GameCommon/ToastTips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>

namespace {

class Notice : public game_testing::GameAssetTest {
 protected:
  Notice() {
    world.Frame();
    // Built inactive, so the dialog's creation hook sees its settings.
    engine::Node* root = world.CreateUINode("NoticePanel");
    // Everything down to the activation below relies on this: the fields must be filled before the
    // dialog wakes.
    root->SetActive(false);
    engine::Node* widgets = world.CreateUINode("Widgets", root);
    widgets->AddComponent<engine::Image>();
    engine::Node* bar = world.CreateUINode("TitleBar", widgets);
    auto* title = world.CreateUINode("Title", bar)->AddComponent<engine::Text>();
    auto* content = world.CreateUINode("Content", widgets)->AddComponent<engine::Text>();
    left = Button(widgets, "BtnLeft");
    right = Button(widgets, "BtnRight");
    panel = root->AddComponent<NoticePanel>();
    panel->showBackground = true;
    panel->showDefaultFadeIn = false;
    panel->titleText = title;
    panel->contentText = content;
    // The argument includes inactive nodes, which is needed because the root is still switched
    // off.
    panel->btnLeftText = left->GetComponentInChildren<engine::Text>(true);
    panel->btnRightText = right->GetComponentInChildren<engine::Text>(true);
    panel->leftBtnGo = left;
    panel->rightBtnGo = right;
    panel->m_WidgetsParent = widgets->transform();
    root->SetActive(true);
    world.Frame();
  }
  engine::Node* Button(engine::Node* parent, const char* name) {
    engine::Node* n = world.CreateUINode(name, parent);
    n->AddComponent<engine::Image>();
    n->AddComponent<engine::Button>();
    world.CreateUINode("Text", n)->AddComponent<engine::Text>();
    return n;
  }
  engine::Node* widgets() const { return panel->m_WidgetsParent->node(); }
  // Invokes the handler directly, with no pointer or raycast involved, so it works whether or not
  // the button could be hit.
  void Click(engine::Node* button) { button->GetComponent<engine::Button>()->onClick.Invoke(nullptr, "onClick"); }

  NoticePanel* panel = nullptr;
  engine::Node* left = nullptr;
  engine::Node* right = nullptr;
  int confirms = 0, cancels = 0;
  // These capture this and count in the fixture, so they must not be called after the test object
  // is gone.
  NoticePanelData::Action onConfirm = [this] { ++confirms; };
  NoticePanelData::Action onCancel = [this] { ++cancels; };
};

TEST_F(Notice, StartsHiddenAndShowsTheCancelButtonOnlyWithACancelText) {
  EXPECT_FALSE(widgets()->activeSelf());
  // The cancel text is empty although a cancel action is given: the text decides whether the left
  // button appears.
  panel->Init(NoticePanelData("Title", "Content", "OK", "", onConfirm, onCancel));
  EXPECT_TRUE(widgets()->activeSelf());
  EXPECT_TRUE(panel->isShowingNotice());
  EXPECT_TRUE(right->activeSelf());
  EXPECT_FALSE(left->activeSelf());
  EXPECT_EQ(panel->titleText->text(), "Title");
  EXPECT_EQ(panel->btnRightText->text(), "OK");
  world.RunFrames(2);
  // Half a second is enough for the opening animation to end at full size.
  EXPECT_EQ(panel->m_WidgetsParent->localScale(), engine::Vector3(1.0f));
  // Init on a dialog that is still open refills it, and the left button comes back.
  panel->Init(NoticePanelData("Title", "Content", "OK", "No", onConfirm, onCancel));
  EXPECT_TRUE(left->activeSelf());
}

TEST_F(Notice, EachButtonHidesASelfClosingDialogAndRunsItsCompletionOnce) {
  struct Case {
    bool confirm;
    bool selfClose;
  };
  for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "confirm " << c.confirm << " selfClose " << c.selfClose);
    // The dialog is shared by all rows, so the counts start again for each.
    confirms = cancels = 0;
    panel->Init(NoticePanelData("Title", "Content", "OK", "No", onConfirm, onCancel, c.selfClose));
    world.RunFrames(2);
    Click(c.confirm ? right : left);
    EXPECT_EQ(confirms, c.confirm ? 1 : 0);
    EXPECT_EQ(cancels, c.confirm ? 0 : 1);
    // The flag drops with the click itself, while the widgets stay active until the closing
    // animation has ended.
    EXPECT_EQ(panel->isShowingNotice(), !c.selfClose);
    world.RunFrames(4);
    EXPECT_EQ(widgets()->activeSelf(), !c.selfClose);  // hidden once the fade and the shrink end
    // Counted again after the animation, so that a completion run a second time at its end would
    // be noticed.
    EXPECT_EQ(confirms + cancels, 1);
  }
}

TEST_F(Notice, AMessageWithoutButtonsIsNotRestartedAndHideMsgCancelsIt) {
  panel->Init(NoticePanelData("first", true));
  EXPECT_TRUE(panel->isShowingMsg());
  EXPECT_FALSE(right->activeSelf());
  // The title's parent is the title bar, which a bare message hides as a whole.
  EXPECT_FALSE(panel->titleText->node()->parent()->activeSelf());
  world.Frame();
  // Taken after one frame of the message. A second Init that restarted the fade would set the
  // alpha back; only the text may change.
  const float alpha = panel->contentText->color().a;
  panel->Init(NoticePanelData("second", true));
  EXPECT_EQ(panel->contentText->text(), "second");
  EXPECT_FLOAT_EQ(panel->contentText->color().a, alpha);
  // The message came without actions; this adds a cancel action alone, which HideMsg then runs.
  panel->AddOnClickCallBack({}, onCancel);
  panel->HideMsg();
  EXPECT_FALSE(panel->isShowingMsg());
  EXPECT_EQ(cancels, 1);
  panel->HideMsg();  // nothing showing: nothing happens
  EXPECT_EQ(cancels, 1);
}

TEST_F(Notice, AScalingTipShrinksAfterItsTimeAndThenGoes) {
  engine::Node* tipNode = world.CreateUINode("ScaleTips");
  world.CreateUINode("Text", tipNode)->AddComponent<engine::Text>();
  auto* tip = tipNode->AddComponent<ScaleTips>();
  // Adding the component already flattens the tip to zero height, ready to unfold.
  EXPECT_EQ(tipNode->transform()->localScale(), engine::Vector3(1.0f, 0.0f, 1.0f));
  engine::Ref<engine::Node> alive(tipNode);
  tip->SetContent("Hello");
  EXPECT_EQ(tip->contentText->text(), "Hello");
  world.RunFrames(4);  // 1 s
  EXPECT_EQ(tipNode->transform()->localScale(), engine::Vector3(1.0f));
  world.RunFrames(4);  // 2 s: shrinking
  EXPECT_TRUE(alive);
  // Ten frames, 2.5 s in all, by which time the shrinking has ended and the node has been removed.
  world.RunFrames(2);
  EXPECT_FALSE(alive);
}

TEST_F(Notice, AHiddenToastIsGoneFourTenthsOfASecondLater) {
  engine::Node* toastNode = world.CreateUINode("ToastTips");
  world.CreateUINode("Text", toastNode)->AddComponent<engine::Text>();
  auto* toast = toastNode->AddComponent<ToastTips>();
  engine::Ref<engine::Node> alive(toastNode);
  toast->SetContent("Fever!");
  toast->Show();
  EXPECT_TRUE(toast->isShowing());
  world.RunFrames(2);
  // The toast has faded in completely within half a second.
  EXPECT_FLOAT_EQ(toast->contentText->color().a, 1.0f);
  toast->Hide();
  // Hide ends the showing state at once, but the node lives on for the fade: one frame of 0.25 s
  // is still short of the 0.4 s.
  EXPECT_FALSE(toast->isShowing());
  world.Frame();
  EXPECT_TRUE(alive);
  world.RunFrames(2);  // 0.5 s
  EXPECT_FALSE(alive);
}

}  // namespace
