#pragma once
// Where the game window opens: as the player left it last time (size, position, fullscreen), kept
// in the preference store under "Window_*" keys beside the player's own, or the default portrait
// window (shrunk to 90% of a display too small for it) centred on the first display when nothing
// was kept or what was kept is on no display now.
#include "engine/render/Letterbox.h"

#include <optional>
#include <vector>

namespace engine {

class PreferenceStore;

struct WindowPlacement {
  static constexpr int defaultWidth = 540, defaultHeight = 960;
  static constexpr int minWidth = 180, minHeight = 320;

  std::optional<PixelRect> windowed;  // position and size in window points; none: not known
  bool fullscreen = false;

  static WindowPlacement Load(const PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  // What is kept, made to fit: the size at least the minimum and at most the display it is on,
  // the default when its middle is on none of `displays` (their usable bounds; none known:
  // nothing, for the window system to place).
  WindowPlacement FitTo(const std::vector<PixelRect>& displays) const;
  static PixelRect Default(const PixelRect& display);
};

}  // namespace engine
