#pragma once
// The part of a drawable a picture of a fixed aspect fills: as large as fits, centred, whole
// pixels, bars (black) on the two other sides.
namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// `aspect` is width / height; 0 or less fills the whole drawable.
PixelRect Letterbox(int drawableWidth, int drawableHeight, float aspect);

}  // namespace engine
