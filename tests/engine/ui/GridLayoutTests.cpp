/*
 * Checks where a grid layout puts its children, measured from the middle of the grid. One test
 * calls SetLayout() itself and compares every cell with hand-worked positions; the other lets
 * whole frames run, so the layout has to be applied, and applied again, without being called.
 */
#include "engine/ui/GridLayout.h"

#include "UIFixture.h"

namespace {

using namespace ui_testing;

class GridLayouts : public UIFixture {};

TEST_F(GridLayouts, RowsAreCentredAndAShortLastRowSitsInTheMiddle) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* grid = Box(canvas->node(), "Grid", Rect(0, 0, 1000, 1000));
  auto* layout = grid->node()->AddComponent<GridLayout>();
  layout->cellSize = {200, 100};
  layout->spacing = {20, 10};
  layout->columns = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Box(grid->node(), "Cell" + std::to_string(i), Rect(5, 5, 1, 1)));
  // An inactive child takes no cell. Counted as a sixth, it would fill the second row and shift
  // its cells to -220 and 0.
  Box(grid->node(), "Hidden", Rect(5, 5, 1, 1))->node()->SetActive(false);

  layout->SetLayout();

  // Two rows 110 apart about the middle; the full row steps 220, the short one is centred.
  const std::vector<Vector2> expected{{-220, 55}, {0, 55}, {220, 55}, {-110, -55}, {110, -55}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells[i]->anchoredPosition(), expected[i]);
    EXPECT_EQ(cells[i]->sizeDelta(), Vector2(200, 100));
    EXPECT_EQ(cells[i]->anchorMin(), Vector2(0.5f, 0.5f));
  }
}

TEST_F(GridLayouts, AChildThatMovesItselfIsPutBackInItsCellAfterTheFrame) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* grid = Box(canvas->node(), "Grid", Rect(0, 0, 1000, 1000));
  auto* layout = grid->node()->AddComponent<GridLayout>();
  layout->cellSize = {100, 100};
  layout->columns = 0;  // one per row
  RectTransform* first = Box(grid->node(), "First", Rect(0, 0, 1, 1));
  RectTransform* second = Box(grid->node(), "Second", Rect(0, 0, 1, 1));
  world.RunFrames(1);
  // Written straight to the transform; the next frame has to overwrite it.
  second->SetLocalPosition({0, 0, 0});
  world.RunFrames(1);

  // Two cells 100 high with no spacing set stand 100 apart about the middle.
  EXPECT_EQ(first->anchoredPosition(), Vector2(0, 50));
  EXPECT_EQ(second->anchoredPosition(), Vector2(0, -50));
}

}  // namespace
