#pragma once
// How a root canvas turns screen pixels into canvas units. ScaleWithScreenSize keeps a reference
// resolution's layout on any screen: the factor blends the width and height ratios in log space,
// scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so 0 follows the width,
// 1 the height, and 0.5 sits evenly between them. ConstantPixelSize uses scaleFactor as it is.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler, Component)
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  // The first enabled scaler on a node, or null.
  static const CanvasScaler* EnabledOn(const Node* node);
  // Screen pixels per canvas unit for a screen of that size (positive).
  float ComputeScaleFactor(const Vector2& screenSize) const;
};

}  // namespace engine
