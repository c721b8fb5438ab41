/*
 * Copies world positions between paired transforms, or flips the children's local x.
 */
#include "RunnerGame/SetPostion.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(SetPostion) {
  ENGINE_FIELD(source);
  ENGINE_FIELD(target);
}

void SetPostion::SetPosTo() {
  if (source.size() != target.size()) return;
  // Pairs go by index, and a pair with either side empty is skipped.
  for (std::size_t i = 0; i < source.size(); ++i)
    if (source[i] && target[i]) target[i]->SetPosition(source[i]->position());
}

void SetPostion::RevertX() {
  for (const auto& child : node()->children()) {
    engine::Vector3 p = child->transform()->localPosition();
    // A second run restores the layout: 2 becomes -2, then 2 again.
    p.x = -p.x;
    child->transform()->SetLocalPosition(p);
  }
}
