// Animation clip text, then every curve sampled across (and beyond) the clip's length.
#include "FuzzSupport.h"

#include "engine/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto clip = engine::AnimationClip::Parse(fuzz::Text(data, size), "fuzz");
  if (!clip) return 0;
  const float length = clip->length();
  for (const auto& curve : clip->curves()) {
    for (float t : {-1.0f, 0.0f, length * 0.5f, length, length * 2.0f + 1.0f}) {
      if (curve.property == engine::AnimationClip::Property::Rotation)
        (void)curve.SampleRotation(t);
      else
        (void)curve.SampleVector(t);
    }
  }
  return 0;
}
