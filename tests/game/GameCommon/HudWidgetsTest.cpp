// The HUD's widgets on their own: tips, toasts, floating labels and numbers, the digit display and
// the boss arrow.
#include "Common/DelayDestroy.h"
#include "Common/Localization.h"
#include "GameCommon/BattleTipsCtrl.h"
#include "GameCommon/BattleUIArrow.h"
#include "GameCommon/BattleUIWidgetInfoController.h"
#include "GameCommon/GameTipsCtrl.h"
#include "GameCommon/NumInfoUi.h"
#include "GameCommon/PlayerInfo.h"
#include "GameCommon/SpriteNum.h"
#include "GameCommon/ToastTips.h"
#include "game/Common/GameAssetTest.h"

#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::Node;
using engine::Vector3;

// Gives each test a canvas, a user data directory of its own and a fresh Localization. The step is
// 1/60 s, so 60 frames make a second.
class HudWidgets : public game_testing::GameAssetTest {
 protected:
  HudWidgets() : GameAssetTest(1.0 / 60.0) {
    engine::paths::SetUserDataDir(dir.path() / "data");
    engine::prefs::ResetDefault();
    Localization::ResetInstance();
  }
  // Localization and the preference store outlive a single test, so both are reset again for
  // whatever runs next.
  ~HudWidgets() override {
    Localization::ResetInstance();
    engine::prefs::ResetDefault();
  }

  Node* UINode(const std::string& name, Node* parent = nullptr) { return world.CreateUINode(name, parent); }
  // A widget with a text child in `field`.
  template <class T>
  T* WithText(const std::string& name, engine::Ref<engine::Text> T::*field) {
    Node* n = UINode(name, canvas);
    T* c = n->AddComponent<T>();
    // The text field differs from widget to widget, so the caller passes it as a pointer to
    // member.
    c->*field = UINode("Text", n)->AddComponent<engine::Text>();
    return c;
  }

  // Initialised after the base class, whose world it needs, and before the constructor's body
  // runs.
  Node* canvas = UINode("Canvas");
};

TEST_F(HudWidgets, EachLevelShowsItsOwnTipAndTheNextIndexIsKept) {
  // Only tips 07 and 08 have a text, so the third tip shown is one without.
  Put("Data/Shared/Localization/EN.json", R"({"game_tips_07":"Seven","game_tips_08":"Eight"})");
  GameTipsCtrl* tips = WithText("Tips", &GameTipsCtrl::tipsText);
  // The argument counts from zero: 6 shows game_tips_07, and 7 is stored as the index of the tip
  // to come.
  tips->SetTips(7 - 1);  // level 7, before the tip's first frame, as the HUD does
  world.Frame();
  EXPECT_EQ(tips->tipsText->text(), "Seven");
  EXPECT_EQ(engine::prefs::Default().GetInt(GameTipsCtrl::TipsIndexKey), 7);
  tips->OnNextTips();
  EXPECT_EQ(tips->tipsText->text(), "Eight");
  tips->OnNextTips();
  EXPECT_EQ(tips->tipsText->text(), "") << "a tip without a text shows nothing";
}

TEST_F(HudWidgets, AToastOfHigherPriorityKeepsItsPlaceAndALowerOneWaitsItsTurn) {
  Node* pref = UINode("Toast", canvas);
  pref->AddComponent<ToastTips>();
  UINode("Text", pref)->AddComponent<engine::Text>();
  // The template stays inactive, so a tip that is showing must be a copy that ShowTips switched
  // on.
  pref->SetActive(false);
  auto* tips = UINode("Tips", canvas)->AddComponent<BattleTipsCtrl>();
  tips->battleTipsPref = pref;

  ToastTips* two = tips->ShowTips("two", 2, "Second");
  ASSERT_TRUE(two);
  EXPECT_TRUE(two->isShowing());
  EXPECT_EQ(two->contentText->text(), "Second");
  EXPECT_EQ(two->transform()->parent(), tips->transform());
  // Asking for a key that is already showing changes nothing, so the priority stays 2 although 5
  // is passed.
  EXPECT_EQ(tips->ShowTips("two", 5, "Again"), two) << "a showing tip comes back unchanged";
  EXPECT_EQ(two->Priority(), 2);

  // Priority 1 is below the 2 on screen: the caller gets null and must not use the result
  // unchecked.
  EXPECT_EQ(tips->ShowTips("one", 1, "First"), nullptr);
  EXPECT_TRUE(two->isShowing());

  ToastTips* three = tips->ShowTips("three", 3, "Third");
  ASSERT_TRUE(three);
  EXPECT_TRUE(three->isShowing());
  EXPECT_FALSE(two->isShowing()) << "the new tip hides the old one";
  tips->HideTips("three");
  EXPECT_FALSE(three->isShowing());
}

TEST_F(HudWidgets, AWeightLabelShowsOneDecimalCutAndFollowsItsRole) {
  // The decimal is cut, not rounded: 250.99 would round to 251.0 but reads 250.9. A whole weight
  // has no decimal at all.
  for (auto [weight, text] : {std::pair{112.38f, "112.3 Kg"}, {100.0f, "100 Kg"}, {250.99f, "250.9 Kg"}})
    EXPECT_EQ(PlayerInfo::WeightText(weight), text);

  PlayerInfo* label = WithText("Label", &PlayerInfo::weightText);
  Node* role = world.CreateNode("Role");
  role->transform()->SetPosition({1, 0, 5});
  // A stand-in camera mapping: the HUD position is the world position scaled by 100.
  label->Init(112.38f, role->transform(), [](Vector3 p, Vector3 offset) { return p * 100.0f + offset; }, {0, 2.6f, 0});
  EXPECT_EQ(label->weightText->text(), "112.3 Kg");
  // The offset counts in world units, before the mapping: (0 + 2.6) * 100 = 260. Added afterwards
  // it would give 2.6.
  EXPECT_NEAR(label->transform()->position().y, 260.0f, 1e-3f);
  role->transform()->SetPosition({-2, 1, 5});
  world.Frame();
  EXPECT_NEAR(label->transform()->position().x, -200.0f, 1e-3f);
  // The role has moved up by 1, so (1 + 2.6) * 100 = 360.
  EXPECT_NEAR(label->transform()->position().y, 360.0f, 1e-3f);
}

TEST_F(HudWidgets, FloatingNumbersShowTheirSignInTheirColourRiseAndGoAfterASecond) {
  auto* ctrl = UINode("Widgets", canvas)->AddComponent<BattleUIWidgetInfoController>();
  NumInfoUi* pref = WithText("Num", &NumInfoUi::numText);
  ctrl->numInfoUiPref = pref;
  ctrl->numInfoParent = ctrl->transform();
  // The mapping only adds the offset, so positions can be checked directly: the target is at y 20,
  // and with the offset at 70.
  ctrl->worldToUIPos = [](Vector3 p, Vector3 offset) { return p + offset; };
  Node* target = world.CreateNode("Target");
  target->transform()->SetPosition({10, 20, 0});

  NumInfoUi* minus = ctrl->AddNumInfo(-3, target->transform(), {0, 50, 0}, true, true);
  NumInfoUi* plus = ctrl->AddNumInfo(5, target->transform(), {0, 50, 0}, false, false);
  ASSERT_TRUE(minus && plus);
  EXPECT_EQ(minus->numText->text(), "-3");
  EXPECT_EQ(minus->numText->color(), minus->minusColor);
  EXPECT_EQ(plus->numText->text(), "+5");
  EXPECT_EQ(plus->numText->color(), plus->addColor);
  // Zero counts as a gain and takes the plus sign.
  EXPECT_EQ(NumInfoUi::NumText(0), "+0");
  EXPECT_EQ(minus->transform()->parent(), ctrl->transform());

  // Half a second in, the rising number must be strictly between its start at y 20 and its goal at
  // 20 + 50 = 70.
  world.RunFrames(30);
  EXPECT_GT(minus->transform()->position().y, 20.0f) << "rising towards the target";
  EXPECT_LT(minus->transform()->position().y, 70.0f);
  EXPECT_NEAR(plus->transform()->position().y, 20.0f, 1e-3f) << "neither rising nor following: it stays";
  // The reference reads as false once the node is destroyed, where a plain pointer would dangle.
  engine::Ref<Node> gone(minus->node());
  // 30 + 35 frames are about 1.08 s, just past the second that a number lives.
  world.RunFrames(35);
  EXPECT_FALSE(gone) << "removed about a second after it was made";
}

TEST_F(HudWidgets, TheDigitDisplayShowsTensAndUnitsAndRefusesWhatItCannotShow) {
  auto* num = UINode("Time", canvas)->AddComponent<SpriteNum>();
  num->decadeImg = UINode("Decade", num->node())->AddComponent<engine::Image>();
  num->unitImg = UINode("Unit", num->node())->AddComponent<engine::Image>();
  // Ten separate sprites, so comparing pointers tells which digit is shown.
  for (int i = 0; i < 10; ++i) num->numsSprite.push_back(std::make_shared<engine::Sprite>());
  num->set_num(45);
  EXPECT_EQ(num->decadeImg->sprite(), num->numsSprite[4]);
  EXPECT_EQ(num->unitImg->sprite(), num->numsSprite[5]);
  // One value too large for two digits and one below zero: each logs a single line and leaves the
  // 45 standing.
  for (int bad : {100, -3}) {
    log.Clear();
    num->set_num(bad);
    EXPECT_EQ(log.texts().size(), 1u) << bad;
    EXPECT_EQ(num->unitImg->sprite(), num->numsSprite[5]) << "nothing new is shown";
  }
  // Once a text is assigned, the number appears there too, without a leading zero.
  num->numText = UINode("Text", num->node())->AddComponent<engine::Text>();
  num->set_num(7);
  EXPECT_EQ(num->numText->text(), "7");
}

TEST_F(HudWidgets, TheArrowTurnsTowardsItsTargetAndKeepsItsTextUpright) {
  struct Case {
    Vector3 target;
    float angle;
    bool flipped;
  };
  // Angles run anticlockwise from the right in 0 to 360, so (50, -50) gives 315 and not -45. The
  // text is flipped for the two targets on the right, where the arrow is turned by 180 or 135
  // degrees; scaling x and y by -1 is a half turn that brings it upright again.
  for (const Case& c : {Case{{-100, 0, 0}, 180, false}, Case{{100, 0, 0}, 0, true}, Case{{0, 100, 0}, 90, false},
                        Case{{50, -50, 0}, 315, true}}) {
    auto* arrow = UINode("Arrow", canvas)->AddComponent<BattleUIArrow>();
    arrow->goText = UINode("Text", arrow->node())->AddComponent<engine::Text>();
    arrow->SetTargetUIPos(c.target);
    EXPECT_NEAR(arrow->curAngle, c.angle, 1e-3f);
    const Vector3 scale = arrow->goText->transform()->localScale();
    EXPECT_EQ(scale, c.flipped ? Vector3(-1, -1, 1) : Vector3(1, 1, 1)) << c.angle;
    const float turn = arrow->transform()->localEulerAngles().z;
    // Angles a full turn apart are the same rotation, so the difference is folded first: 270
    // against 90 - 180 = -90 differs by 360, which folds to 0.
    EXPECT_NEAR(std::remainder(turn - (c.angle - 180.0f), 360.0f), 0.0f, 1e-2f) << "turned by the angle less 180";
  }
}

}  // namespace
