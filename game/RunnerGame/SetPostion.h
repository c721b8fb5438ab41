#pragma once
// An authoring aid: moves targets onto sources, or mirrors its children sideways.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {
class Transform;
}

class SetPostion : public engine::Component {
  ENGINE_COMPONENT(SetPostion, engine::Component)
 public:
  // Each target to its source's world position; nothing when the lists differ in length.
  void SetPosTo();
  // Negates the local x of every direct child.
  void RevertX();

  std::vector<engine::Ref<engine::Transform>> source;
  std::vector<engine::Ref<engine::Transform>> target;
};
