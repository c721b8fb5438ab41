#pragma once
// Plays a controller on a small rig for a few steps, with every parameter poked, so the parts of
// a controller file that only matter while it plays are read too.
#include "engine/anim/RuntimeAnimatorController.h"

#include <memory>

namespace fuzz {

void RunAnimator(std::shared_ptr<engine::RuntimeAnimatorController> controller);

}  // namespace fuzz
