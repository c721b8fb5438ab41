#pragma once
// Where the game window opens: as the player left it last time (size, position, fullscreen), kept
// in the preference store under "Window_*" keys beside the player's own, or the default portrait
// window centred when nothing was kept or what was kept no longer fits any display.
#include "engine/render/Letterbox.h"

#include <optional>
#include <vector>

namespace engine {

class PreferenceStore;

struct WindowPlacement {
  static constexpr int defaultWidth = 540, defaultHeight = 960;
  static constexpr int minWidth = 180, minHeight = 320;

  std::optional<PixelRect> windowed;  // position and size in window points; none: default, centred
  bool fullscreen = false;

  static WindowPlacement Load(const PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  // What is kept, made to fit: the size at least the minimum and at most the display it is on,
  // dropped (default, centred) when its middle is on none of `displays` (their usable bounds).
  WindowPlacement FitTo(const std::vector<PixelRect>& displays) const;
};

}  // namespace engine
