#pragma once
// A world with a 1080x1920 screen (put back afterwards) and helpers to build small UI trees:
// boxes are placed from their parent's lower-left corner, so on an unscaled overlay canvas their
// canvas units are screen pixels.
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_testing {

using namespace engine;

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() { Screen::SetSize(1080, 1920); }
  ~UIFixture() override { Screen::SetSize(1080, 1920); }

  // A root overlay canvas scaling from the 1080x1920 reference, hit-testable.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, Node* parent = nullptr) {
    Node* n = world.CreateUINode(name, parent);
    auto* c = n->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    auto* s = n->AddComponent<CanvasScaler>();
    s->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {1080, 1920};
    n->AddComponent<GraphicRaycaster>();
    return c;
  }

  // A rectangle at (x, y) from the parent's lower-left corner.
  static RectTransform* Box(Node* parent, const std::string& name, const Rect& r) {
    RectTransform* rt = parent->world().CreateUINode(name, parent)->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return rt;
  }
  Image* ImageBox(Node* parent, const std::string& name, const Rect& r, const Color& c = color::White) {
    Image* img = Box(parent, name, r)->node()->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }

  EventSystem* MakeEventSystem() { return world.CreateNode("EventSystem")->AddComponent<EventSystem>(); }

  std::vector<const UIDrawList*> Lists() {
    std::vector<const UIDrawList*> out;
    UISystem::Of(world).CollectDrawLists(out);
    return out;
  }

  // Frames as a renderer sees them: each one's draw lists are asked for.
  void DrawnFrames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world.Frame();
      Lists();
    }
  }

  InputSystem& input() { return InputSystem::Of(world); }

  World world;
};

}  // namespace ui_testing
