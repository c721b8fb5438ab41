/*
 * Registers the four ease curves with reflection, so templates can store them.
 */
#include "Common/CurveItem.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(CurveItem) {
  ENGINE_FIELD(curveToTransit);
  ENGINE_FIELD(curveToTarget);
  ENGINE_FIELD(curveScaleFadeIn);
  ENGINE_FIELD(curveScaleFadeOut);
}
