#include "engine/ui/CanvasScaler.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler) {
  ENGINE_FIELD(uiScaleMode);
  ENGINE_FIELD(scaleFactor);
  ENGINE_FIELD(referenceResolution);
  ENGINE_FIELD(matchWidthOrHeight);
}

const CanvasScaler* CanvasScaler::EnabledOn(const Node* node) {
  for (const auto& c : node->components())
    if (const auto* s = Node::As<CanvasScaler>(c.get()); s && !s->destroyed() && s->enabled()) return s;
  return nullptr;
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // log2 needs positive ratios, so an unset reference or an empty screen falls back to one pixel
  // per unit.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  // With a 1080x1920 reference, a 2160x1920 screen and a match of 0.5, the logs are 1 and 0, the
  // blend is 0.5 and the factor is about 1.41.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
