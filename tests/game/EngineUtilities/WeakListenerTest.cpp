/*
 * Follows one weak listener through a component that is destroyed and then an object that is no
 * component, expecting null both times.
 */
#include "EngineUtilities/WeakListener.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// The interface knows nothing of components, so whether a listener is one depends on the object
// behind it.
struct IPing {
  virtual ~IPing() = default;
  virtual void Ping() = 0;
};

class PingComponent : public engine::Component, public IPing {
  ENGINE_COMPONENT(PingComponent, engine::Component)
 public:
  void Ping() override {}
};

ENGINE_REGISTER_COMPONENT(PingComponent, "WeakListenerTestPing") {}

struct PlainPing : IPing {
  void Ping() override {}
};

TEST(WeakListeners, ReadNullOnceTheComponentGoesAndRefuseAListenerThatIsNoComponent) {
  engine::World world(std::make_unique<engine::SimulatedClock>(0.02));
  testing_support::LogCapture log;
  WeakListener<IPing> listener;
  auto* component = engine::Node::Create("Listener")->AddComponent<PingComponent>();
  listener.set(component, "Test");
  EXPECT_EQ(listener.get(), component);
  world.DestroyImmediate(component->node());
  EXPECT_EQ(listener.get(), nullptr);

  PlainPing plain;
  listener.set(&plain, "Test");
  EXPECT_EQ(listener.get(), nullptr);
  // The listener already read null before this set, so the logged line is what shows the refusal.
  EXPECT_EQ(log.texts(), std::vector<std::string>{"Test: the listener must be a component"});
}

}  // namespace
