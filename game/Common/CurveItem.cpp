/*
 * Registers the four ease curves for JSON reflection, each under the name of its own field.
 */
#include "Common/CurveItem.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(CurveItem) {
  f("curveToTransit", &CurveItem::curveToTransit);
  f("curveToTarget", &CurveItem::curveToTarget);
  f("curveScaleFadeIn", &CurveItem::curveScaleFadeIn);
  f("curveScaleFadeOut", &CurveItem::curveScaleFadeOut);
}
