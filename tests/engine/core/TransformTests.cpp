#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_math::Near;
using testing_math::SameRotation;

namespace {

class Transforms : public ::testing::Test {
 protected:
  World world;
};

TEST_F(Transforms, WorldPoseComposesParentsAndReadsBackEulerInRange) {
  Node* p = world.CreateNode("p");
  p->transform()->SetLocalPosition({1, 2, 3});
  p->transform()->SetLocalEulerAngles({0, 90, 0});
  p->transform()->SetLocalScale({2, 2, 2});
  Node* c = world.CreateNode("c", p);
  c->transform()->SetLocalPosition({0, 0, 1});  // one unit forward of the parent = +x after the turn
  // Scale first, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), and adding (1,
  // 2, 3) gives (3, 2, 3).
  EXPECT_TRUE(Near(c->transform()->position(), {3, 2, 3}));
  EXPECT_TRUE(Near(c->transform()->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(c->transform()->lossyScale(), {2, 2, 2}));
  c->transform()->SetLocalEulerAngles({-90, 0, 0});
  // Angles read back from 0 up to 360, so -90 becomes 270. Looking straight up or down, yaw and
  // roll cannot be told apart, yet both must come back as 0.
  EXPECT_TRUE(Near(c->transform()->localEulerAngles(), {270, 0, 0}, 1e-3f));
  // The inverse undoes all three steps; c's own rotation has no effect on where c is.
  EXPECT_TRUE(Near(p->transform()->InverseTransformPoint(c->transform()->position()), {0, 0, 1}));
}

// The world rotation is kept between calls: every change above a transform must reach it, whether
// or not its matrix was read in between, and reparenting must too.
TEST_F(Transforms, KeptWorldRotationFollowsEveryChangeAbove) {
  Node* a = world.CreateNode("a");
  Node* b = world.CreateNode("b", a);
  Node* c = world.CreateNode("c", b);
  c->transform()->SetLocalEulerAngles({0, 10, 0});
  auto expect = [&](float yaw) {
    EXPECT_TRUE(SameRotation(c->transform()->rotation(), quat::Euler({0, yaw, 0}))) << yaw;
  };
  expect(10);
  a->transform()->SetLocalEulerAngles({0, 20, 0});  // two levels up, nothing read in between
  expect(30);
  b->transform()->SetLocalEulerAngles({0, 30, 0});
  a->transform()->SetLocalEulerAngles({0, 40, 0});  // again before the child asks
  expect(80);
  c->transform()->SetLocalEulerAngles({0, 0, 0});
  expect(70);
  Node* d = world.CreateNode("d");
  d->transform()->SetLocalEulerAngles({0, 5, 0});
  c->SetParent(d, false);
  expect(5);
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Node* a = world.CreateNode("a");
  a->transform()->SetPosition({10, 0, 0});
  a->transform()->SetEulerAngles({0, 45, 0});
  Node* b = world.CreateNode("b");
  b->transform()->SetPosition({0, 5, 0});
  Quaternion before = b->transform()->rotation();

  // With true the world pose stays, so the local values must be worked out anew against a, which
  // is moved and turned.
  b->SetParent(a, true);
  EXPECT_TRUE(Near(b->transform()->position(), {0, 5, 0}, 1e-4f));
  EXPECT_TRUE(SameRotation(b->transform()->rotation(), before));
  EXPECT_FALSE(Near(b->transform()->localPosition(), {0, 5, 0}));

  Node* c = world.CreateNode("c");
  c->transform()->SetLocalPosition({1, 0, 0});
  // With false the local values stay, so c jumps to the same offset within a's space.
  c->SetParent(a, false);
  EXPECT_TRUE(Near(c->transform()->localPosition(), {1, 0, 0}));
  EXPECT_TRUE(Near(c->transform()->position(), a->transform()->TransformPoint({1, 0, 0})));

  // Detaching with the world pose kept leaves c where a had put it.
  c->SetParent(nullptr, true);
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_TRUE(Near(c->transform()->position(), a->transform()->TransformPoint({1, 0, 0}), 1e-4f));
}

TEST_F(Transforms, ParentTransformFollowsTheNodeThroughReparentingCopyingAndDestroy) {
  Node* a = world.CreateNode("a");
  Node* b = world.CreateNode("b");
  Node* c = world.CreateNode("c", a);
  Node* leaf = world.CreateNode("leaf", c);
  leaf->transform()->SetLocalPosition({0, 0, 1});
  EXPECT_EQ(c->transform()->parent(), a->transform());

  // Moves c along with its child: leaf must follow b although its own parent did not change.
  c->SetParent(b, false);
  b->transform()->SetLocalPosition({5, 0, 0});
  EXPECT_EQ(c->transform()->parent(), b->transform());
  EXPECT_TRUE(Near(leaf->transform()->position(), {5, 0, 1}));
  c->SetParent(nullptr);
  EXPECT_EQ(c->transform()->parent(), nullptr);

  // A copy is built apart and then attached: its parts point at the copy's transforms.
  Node* copy = Instantiate(*c, a);
  Node* copiedLeaf = copy->Find("leaf");
  ASSERT_NE(copiedLeaf, nullptr);
  EXPECT_EQ(copy->transform()->parent(), a->transform());
  EXPECT_EQ(copiedLeaf->transform()->parent(), copy->transform());
  a->transform()->SetLocalPosition({0, 3, 0});
  // The copy kept c's local values and hangs under a, so it gains a's 3 in y; the 1 in z is the
  // leaf's own offset.
  EXPECT_TRUE(Near(copiedLeaf->transform()->position(), c->transform()->position() + Vector3(0, 3, 1)));

  // Destroying undoes the link on both sides at once, with no frame run before the checks.
  world.DestroyImmediate(copy);
  EXPECT_EQ(copy->transform()->parent(), nullptr);
  EXPECT_EQ(a->transform()->childCount(), 0);
}

TEST_F(Transforms, ParentingIntoOwnSubtreeIsRefused) {
  Node* a = world.CreateNode("a");
  Node* b = world.CreateNode("b", a);
  // A node may go neither under itself nor under a descendant, since that would close a loop in
  // the parent chain. Both calls leave the tree as it was.
  b->SetParent(b);
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(Transforms, SiblingOrder) {
  Node* p = world.CreateNode("p");
  Node* x = world.CreateNode("x", p);
  Node* y = world.CreateNode("y", p);
  Node* z = world.CreateNode("z", p);
  z->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), z);
  EXPECT_EQ(p->GetChild(1), x);
  // An index past the end is held to the last place: z, x, y becomes z, y, x, which puts y at 1.
  x->SetSiblingIndex(99);
  EXPECT_EQ(p->GetChild(2), x);
  EXPECT_EQ(y->GetSiblingIndex(), 1);
}

TEST_F(Transforms, HasChangedIsSetForTheSubtreeUntilCleared) {
  Node* p = world.CreateNode("p");
  Node* c = world.CreateNode("c", p);
  // Cleared first, so that a flag found set below can come only from Translate.
  p->transform()->SetHasChanged(false);
  c->transform()->SetHasChanged(false);
  p->transform()->Translate({1, 0, 0});
  EXPECT_TRUE(p->transform()->hasChanged());
  EXPECT_TRUE(c->transform()->hasChanged());
  EXPECT_TRUE(Near(c->transform()->position(), {1, 0, 0}));
}

// The walk that marks a subtree stops at transforms whose world is stale already.
TEST_F(Transforms, ChangesStillReachTheSubtreeWhenItsWorldWasNotReadBetweenThem) {
  Node* p = world.CreateNode("p");
  Node* c = world.CreateNode("c", p);
  Node* g = world.CreateNode("g", c);
  g->transform()->SetLocalPosition({0, 0, 1});
  p->transform()->Translate({1, 0, 0});
  c->transform()->SetLocalPosition({0, 1, 0});  // while p's change is pending
  p->transform()->Translate({1, 0, 0});
  // The first world read in this test, so all three changes are still pending: 1 + 1 in x from p,
  // 1 in y from c and 1 in z from g.
  EXPECT_TRUE(Near(g->transform()->position(), {2, 1, 1}));

  // A flag cleared while an ancestor's change is pending is set again by the next change.
  p->transform()->Translate({1, 0, 0});
  // The hard case for a walk that stops early: g's world is still stale, but its flag is clear and
  // must be set again.
  g->transform()->SetHasChanged(false);
  p->transform()->Translate({1, 0, 0});
  EXPECT_TRUE(g->transform()->hasChanged());
  // x is the 2 from before plus the two later moves of 1.
  EXPECT_TRUE(Near(g->transform()->position(), {4, 1, 1}));
}

TEST_F(Transforms, RectTransformLaysOutFromAnchorsPivotAndSize) {
  Node* canvas = world.CreateUINode("Canvas");
  canvas->rectTransform()->SetRootSize({1080, 1920});
  Node* bar = world.CreateUINode("Bar", canvas);
  RectTransform* r = bar->rectTransform();
  // Stretched along the top edge, 200 px tall, pivot at its top centre, 50 px down from the top.
  r->SetAnchors({0, 1}, {1, 1});
  r->SetPivot({0.5f, 1});
  // The size is added to the span between the anchors: across, 1080 - 40 = 1040; in height the
  // anchors coincide, so 200 is the height itself.
  r->SetSizeDelta({-40, 200});
  // Measured from the anchor to the pivot, so y is 960 - 50 = 910 in the canvas's space.
  r->SetAnchoredPosition({0, -50});
  EXPECT_FLOAT_EQ(r->rect().width, 1040);
  EXPECT_FLOAT_EQ(r->rect().height, 200);
  // Canvas pivot is its centre, so its top edge is at +960.
  EXPECT_TRUE(Near(r->localPosition(), {0, 910, 0}));
  // The lower left corner from its anchor: x is -520 against the edge at -540, so 20; y is 50 +
  // 200 below the top, so -250.
  EXPECT_TRUE(Near(Vector3(r->offsetMin(), 0), {20, -250, 0}));

  // The top edge moves to 1200, and 1200 - 50 = 1150 with no call on the bar itself.
  canvas->rectTransform()->SetRootSize({1080, 2400});  // the screen grew: anchored children follow
  EXPECT_TRUE(Near(r->localPosition(), {0, 1150, 0}));
  // Setting the local position works back to the anchored one: 1000 - 1200 = -200.
  r->SetLocalPosition({0, 1000, 0});
  EXPECT_TRUE(Near(Vector3(r->anchoredPosition(), 0), {0, -200, 0}));
}

}  // namespace
