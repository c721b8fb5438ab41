/*
 * Checks the pool's cycle: GetCache serves a recycled component or calls the maker, and Recycle
 * hides the component and puts it on the stack of its class. That stack exists once GetCache has
 * served the class, so recycling before that drops the component with a log line.
 */
#include "SingleGame/ObjectPool.h"

#include "support/LogCapture.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using testing_support::LogCapture;

class Pooled : public engine::Component {
  ENGINE_COMPONENT(Pooled, engine::Component)
};
class PooledChild : public Pooled {
  ENGINE_COMPONENT(PooledChild, Pooled)
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Pooled, "PoolTestPooled") {}
ENGINE_REGISTER_COMPONENT(PooledChild, "PoolTestPooledChild") {}

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Counts its calls in made, which shows whether the pool created an object or reused one.
  template <class T>
  ObjectPool::NewObjFunc Maker() {
    return [this] {
      ++made;
      return world.CreateNode("made")->AddComponent<T>();
    };
  }

  engine::World world;
  // Declared after world, because its initialiser already needs it.
  ObjectPool* pool = world.CreateNode("pool")->AddComponent<ObjectPool>();
  int made = 0;
};

TEST_F(ObjectPoolTest, ServesRecycledComponentsLastInFirstOut) {
  bool newObj = false;
  Pooled* a = pool->GetCache<Pooled>(Maker<Pooled>(), newObj);
  EXPECT_TRUE(newObj);
  Pooled* b = pool->GetCache<Pooled>(Maker<Pooled>(), newObj);
  pool->Recycle(a);
  pool->Recycle(b);
  EXPECT_FALSE(a->node()->activeSelf());  // hidden while pooled by default

  // b was recycled last, so it comes back first, and its node is switched on again.
  EXPECT_EQ(pool->GetCache<Pooled>(Maker<Pooled>(), newObj), b);
  EXPECT_FALSE(newObj);
  EXPECT_TRUE(b->node()->activeSelf());
  EXPECT_EQ(pool->GetCache<Pooled>(Maker<Pooled>(), newObj), a);
  // Four requests, two creations: the last two came from the stack.
  EXPECT_EQ(made, 2);
}

TEST_F(ObjectPoolTest, KeysOnTheExactClass) {
  bool newObj = false;
  pool->GetCache<Pooled>(Maker<Pooled>(), newObj);
  LogCapture log;
  // Never served as its own class: a PooledChild has no stack even though Pooled has one.
  auto* child = world.CreateNode("child")->AddComponent<PooledChild>();
  pool->Recycle(child);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"type:PoolTestPooledChild  has not gen cache"});
  // The child was dropped and not put on the stack of its base class, so a new object is made.
  EXPECT_NE(pool->GetCache<Pooled>(Maker<Pooled>(), newObj), child);
  EXPECT_TRUE(newObj);
}

TEST_F(ObjectPoolTest, MisuseIsAnErrorLineAndNothingElse) {
  LogCapture log;
  // Starts as true, so the check below proves that the failed request sets it to false.
  bool newObj = true;
  EXPECT_EQ(pool->GetCache<Pooled>(nullptr, newObj), nullptr);
  EXPECT_FALSE(newObj);
  auto* stray = world.CreateNode("stray")->AddComponent<Pooled>();
  // The request without a maker opened no stack for Pooled, so there is nowhere to put this one.
  pool->Recycle(stray);
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"get new obj func == null", "type:PoolTestPooled  has not gen cache"}));
  // Dropped, not kept: the next request makes a new one.
  EXPECT_NE(pool->GetCache<Pooled>(Maker<Pooled>(), newObj), stray);
  EXPECT_TRUE(newObj);
}

TEST_F(ObjectPoolTest, SkipsPooledComponentsThatWereDestroyed) {
  bool newObj = false;
  Pooled* a = pool->GetCache<Pooled>(Maker<Pooled>(), newObj);
  Pooled* b = pool->GetCache<Pooled>(Maker<Pooled>(), newObj);
  pool->Recycle(a);
  pool->Recycle(b);
  // b lies on top of the stack, so the next request meets it first and must pass over it to reach
  // a.
  world.DestroyImmediate(b->node());
  EXPECT_EQ(pool->GetCache<Pooled>(Maker<Pooled>(), newObj), a);
  EXPECT_FALSE(newObj);
}

}  // namespace
