#pragma once
// One star of the result panel's row: its icon shows when earned, and its particle effect (if it
// has one among its children) follows a moment later.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

class Star : public engine::Component {
  ENGINE_COMPONENT(Star, engine::Component)
 public:
  static constexpr float particleDelay = 0.2f;

  engine::Ref<engine::Node> starIcon;

  void Init(bool showStar);
};
