#include "Common/DelayDestroy.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(DelayDestroy) {
  ENGINE_FIELD(lifeTime);
  ENGINE_FIELD(timer);
}

void DelayDestroy::Update() {
  engine::Component::Update();
  timer += engine::Time::deltaTime();
  // Once asked, the node goes at the end of this frame; asking again changes nothing.
  if (timer >= lifeTime) world().Destroy(node());
}
