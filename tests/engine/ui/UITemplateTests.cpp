/*
 * Builds a whole panel from a JSON template and checks that its fields arrive in the live
 * components. The text is parsed, instantiated and run for one frame, after which nodes are found
 * by path and compared with what the JSON says. Beyond plain fields it covers what components work
 * out from them: references to other nodes, tints and the slider's fill.
 */
#include "UIFixture.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;
using ui_testing::UIFixture;

namespace {

// Enums are written as numbers, such as imageType 2 for Filled and alignment 4 for MiddleCenter,
// so reordering such an enum breaks templates. References like "Sound/Check" are paths from the
// panel's root, even when the component sits on "Sound" itself.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "transform": { "type": "RectTransform" },
  "components": [
    { "type": "Canvas", "renderMode": 0, "sortingOrder": 7 },
    { "type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1 },
    { "type": "GraphicRaycaster" }
  ],
  "children": [
    { "name": "Ok", "transform": { "type": "RectTransform", "sizeDelta": [200, 80] },
      "components": [
        { "type": "Image", "color": [1, 0, 0, 0.5], "imageType": 2, "fillAmount": 0.5, "raycastTarget": true },
        { "type": "Button", "interactable": false, "colors": { "disabledColor": [0, 0, 0, 1] } }
      ],
      "children": [
        { "name": "Label", "transform": { "type": "RectTransform", "sizeDelta": [200, 80] },
          "components": [ { "type": "Text", "text": "OK", "fontSize": 30, "alignment": 4, "raycastTarget": false } ] }
      ] },
    { "name": "Sound", "transform": { "type": "RectTransform" },
      "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": false, "graphic": "Sound/Check" } ],
      "children": [ { "name": "Check", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" } ] } ] },
    { "name": "Volume", "transform": { "type": "RectTransform", "sizeDelta": [400, 40] },
      "components": [ { "type": "Slider", "fillRect": "Volume/Fill", "maxValue": 10, "wholeNumbers": true, "value": 4 } ],
      "children": [ { "name": "Fill", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" } ] } ] }
  ]
})";

TEST_F(UIFixture, APanelBuildsFromATemplateWithItsUIFields) {
  LogCapture log;
  auto tmpl = Template::Parse(kPanel, "Panel");
  ASSERT_TRUE(tmpl);
  // No world is passed in, yet the panel has to land in the fixture's: Lists() below finds its
  // canvas there.
  Node* panel = Instantiate(*tmpl);
  ASSERT_NE(panel, nullptr);
  world.Frame();
  // Checked after the frame, so complaints from parsing, building and the first update all count.
  // The message is evaluated only on failure, when there is a first entry to show.
  EXPECT_TRUE(log.texts().empty()) << log.texts().front();

  auto* canvas = panel->GetComponent<Canvas>();
  EXPECT_EQ(canvas->sortingOrder, 7);
  EXPECT_FLOAT_EQ(panel->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1.0f);
  auto* image = panel->Find("Ok")->GetComponent<Image>();
  EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(image->imageType(), ImageType::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  auto* button = panel->Find("Ok")->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->targetGraphic.get(), image);  // found on its own node
  // The button is not interactable, so its disabled colour tints the image; the image's own colour
  // above stays as written.
  EXPECT_EQ(image->crossFadeColor(), color::Black);
  auto* text = panel->Find("Ok/Label")->GetComponent<Text>();
  EXPECT_EQ(text->text(), "OK");
  EXPECT_EQ(text->fontSize(), 30);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->raycastTarget());
  auto* toggle = panel->Find("Sound")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  // Also shows that the path was resolved, as the toggle has hidden the check mark it points to.
  EXPECT_EQ(toggle->graphic->crossFadeColor().a, 0.0f);
  auto* slider = panel->Find("Volume")->GetComponent<Slider>();
  // A slider's range ends at 1 by default, so 4 survives only if maxValue counts before the value
  // is clamped.
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  // 4 out of 10 puts the fill's right anchor at 0.4.
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.4f);

  ASSERT_EQ(Lists().size(), 1u);
  EXPECT_EQ(Lists()[0]->sortingOrder, 7);
}

}  // namespace
