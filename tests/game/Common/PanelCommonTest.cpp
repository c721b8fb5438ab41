#include "Common/AlphaShowHideUI.h"
#include "Common/PanelCommon.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A panel like the HUD: graphics on show, and a hidden label template (a backed text with its own
// show/hide fade) that copies are made from while the panel plays.
class PanelFadeIn : public game_testing::GameAssetTest {
 protected:
  PanelFadeIn() : GameAssetTest(0.05) {
    world.Frame();
    root = world.CreateUINode("Panel");
    root->SetActive(false);
    back = Graphic<engine::Image>(root, "Back", 0.8f);
    title = Graphic<engine::Text>(root, "Title", 0.6f);
    labels = world.CreateUINode("Labels", root);  // copies go here, ahead of the template
    label = world.CreateUINode("Label", root);
    label->SetActive(false);
    Graphic<engine::Image>(label, "LabelBack", 0.82f);
    Graphic<engine::Text>(label, "LabelText", 1.0f);
    label->AddComponent<AlphaShowHideUI>();
    panel = root->AddComponent<PanelCommon>();
    panel->showAnimTime = 0.2f;
    root->SetActive(true);
  }
  template <class T>
  T* Graphic(engine::Node* parent, const char* name, float alpha) {
    auto* g = world.CreateUINode(name, parent)->AddComponent<T>();
    g->SetColor({1.0f, 1.0f, 1.0f, alpha});
    return g;
  }
  engine::Node* CopyLabel() {
    engine::Node* copy = engine::Instantiate(*label, labels);
    copy->SetActive(true);
    return copy;
  }
  static std::vector<float> Alphas(engine::Node* n) {
    std::vector<float> out;
    for (auto* g : n->GetComponentsInChildren<engine::Graphic>(true)) out.push_back(g->color().a);
    return out;
  }

  engine::Node* root = nullptr;
  engine::Node* labels = nullptr;
  engine::Node* label = nullptr;
  engine::Image* back = nullptr;
  engine::Text* title = nullptr;
  PanelCommon* panel = nullptr;
};

TEST_F(PanelFadeIn, BringsWhatShowsFromZeroToItsOwnAlphas) {
  world.Frame();  // the panel's first frame starts the fade
  EXPECT_FLOAT_EQ(back->color().a, 0.0f);
  EXPECT_FLOAT_EQ(title->color().a, 0.0f);
  float last = 0.0f;
  for (int i = 0; i < 3; ++i) {  // 0.2 s in 0.05 s frames
    world.Frame();
    EXPECT_GT(back->color().a, last) << "frame " << i;
    EXPECT_LT(back->color().a, 0.8f) << "frame " << i;
    last = back->color().a;
  }
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(back->color().a, 0.8f);
  EXPECT_FLOAT_EQ(title->color().a, 0.6f);
  EXPECT_EQ(Alphas(label), (std::vector<float>{0.82f, 1.0f}));
}

TEST_F(PanelFadeIn, LabelsCopiedFromAHiddenTemplateDuringAndAfterTheFadeEndFullyVisible) {
  world.Frame();
  const std::vector<float> own{0.82f, 1.0f};
  engine::Node* first = CopyLabel();  // in the frame the fade starts
  world.RunFrames(2);
  ASSERT_GT(back->color().a, 0.0f);
  ASSERT_LT(back->color().a, 0.8f) << "still fading";
  engine::Node* during = CopyLabel();
  world.RunFrames(6);
  ASSERT_FLOAT_EQ(back->color().a, 0.8f) << "the fade is over";
  engine::Node* after = CopyLabel();
  for (engine::Node* copy : {first, during, after}) {
    SCOPED_TRACE(copy->name());
    EXPECT_EQ(Alphas(copy), own);
    // Each copy's own fade-in goes back to the alphas it was made with.
    copy->GetComponent<AlphaShowHideUI>()->Show();
    world.RunFrames(6);
    EXPECT_EQ(Alphas(copy), own);
  }
  EXPECT_FLOAT_EQ(title->color().a, 0.6f) << "copies ahead of the others leave their alphas alone";
}

}  // namespace
