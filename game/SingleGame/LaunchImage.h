#pragma once
// One splash picture and how long it stays, in real seconds.
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

#include <memory>

struct LaunchImage {
  std::shared_ptr<engine::Sprite> sprite;
  float showTime = 1.0f;

  static void Reflect(engine::Fields<LaunchImage>& f);
};
