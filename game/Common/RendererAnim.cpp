/*
 * Adapts colours to the base class's generic tween: each overload hands PlayAnim a blend, a setter
 * and a getter, and returns the handle it gets back.
 */
#include "Common/RendererAnim.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_COMPONENT(RendererAnim) {}

engine::Color RendererAnim::ColorLerpFunc(engine::Color a, engine::Color b, float value) {
  return engine::color::Lerp(a, b, value);
}

AnimBase::TweenHandle RendererAnim::ColorAnim(engine::Renderer* renderer, int propertyID, engine::Color targetColor,
                                              float time, Action onEnd) {
  // The callbacks outlive this call, so they hold a Ref they can test instead of the raw pointer.
  engine::Ref<engine::Renderer> r(renderer);
  return PlayAnim<engine::Color>(
      targetColor, time, ColorLerpFunc,
      [r, propertyID](engine::Color c) {
        if (r) r->material()->SetColor(propertyID, c);
      },
      [r, propertyID] {
        if (!r) return engine::color::White;
        auto material = r->material();
        // Checked before the read, so an unknown property ID is logged and still yields a start
        // colour.
        if (!material->HasProperty(propertyID)) {
          GameDebug::LogError("hasProperty:False");
          return engine::color::White;
        }
        return material->GetColor(propertyID);
      },
      std::move(onEnd));
}

AnimBase::TweenHandle RendererAnim::ColorAnim(std::function<void(engine::Color)> setColorFunc,
                                              std::function<engine::Color()> getColorFunc, engine::Color targetColor,
                                              float time, Action onEnd) {
  // Both callables move into the lambdas, which test them on each call, because invoking an empty
  // std::function throws.
  return PlayAnim<engine::Color>(
      targetColor, time, ColorLerpFunc,
      [set = std::move(setColorFunc)](engine::Color c) {
        if (set) set(c);
      },
      [get = std::move(getColorFunc)] { return get ? get() : engine::color::White; }, std::move(onEnd));
}
