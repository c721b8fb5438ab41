// Animator controller text, then played for a few steps.
#include "AnimatorRun.h"
#include "FuzzSupport.h"

#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto controller = engine::AnimatorController::Parse(fuzz::Text(data, size), "fuzz"))
    fuzz::RunAnimator(std::move(controller));
  return 0;
}
