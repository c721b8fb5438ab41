/*
 * Tries the full width first, then the full height if that comes out too tall.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect Letterbox(int drawableWidth, int drawableHeight, float aspect) {
  const int dw = std::max(drawableWidth, 0), dh = std::max(drawableHeight, 0);
  if (aspect <= 0.0f || dw == 0 || dh == 0) return {0, 0, dw, dh};
  int w = dw, h = static_cast<int>(std::lround(dw / aspect));
  if (h > dh) {
    h = dh;
    w = static_cast<int>(std::lround(dh * aspect));
  }
  // An extreme aspect can round a side to 0: 100 / 1000 gives h = 0, raised to 1.
  w = std::clamp(w, 1, dw);
  h = std::clamp(h, 1, dh);
  return {(dw - w) / 2, (dh - h) / 2, w, h};
}

}  // namespace engine
