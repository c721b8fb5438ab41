// Override controller text over a base controller in the store ("Base", with clips "Idle" and
// "Run"), then played for a few steps.
#include "AnimatorRun.h"
#include "FuzzSupport.h"

#include "engine/anim/AnimatorOverrideController.h"

namespace {

constexpr const char* kBase = R"({
  "parameters": [ { "name": "Go", "type": "Bool" } ],
  "layers": [ { "states": [
    { "name": "Idle", "clip": { "name": "Idle", "length": 1, "loop": true },
      "transitions": [ { "to": "Run", "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
    { "name": "Run", "clip": { "name": "Run", "length": 0.5, "loop": true } } ] } ] })";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool based = [] {
    fuzz::Write("Resources/Base.controller", kBase);
    engine::resources::Store().Reindex();
    return true;
  }();
  (void)based;
  if (auto controller = engine::AnimatorOverrideController::Parse(fuzz::Text(data, size), "fuzz"))
    fuzz::RunAnimator(std::move(controller));
  return 0;
}
