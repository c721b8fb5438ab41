/*
 * Turns the kept window preferences into a rectangle that can be opened on the displays present
 * now. Load reads what was stored, FitTo checks it against the displays and falls back to Default,
 * and Save writes the placement back under the same keys. A missing `windowed` means that no
 * usable place is known, and each step passes that on.
 */
#include "engine/platform/WindowPlacement.h"

#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr const char* kX = "Window_X";
constexpr const char* kY = "Window_Y";
constexpr const char* kWidth = "Window_Width";
constexpr const char* kHeight = "Window_Height";
constexpr const char* kFullscreen = "Window_Fullscreen";

bool Contains(const PixelRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}
}  // namespace

WindowPlacement WindowPlacement::Load(const PreferenceStore& store) {
  WindowPlacement p;
  p.fullscreen = store.GetInt(kFullscreen, 0) == 1;
  const int w = store.GetInt(kWidth, 0), h = store.GetInt(kHeight, 0);
  // Size 0 stands for a missing key, but a position may rightly be 0 or negative, so its presence
  // is asked for by key.
  if (w > 0 && h > 0 && store.HasKey(kX) && store.HasKey(kY))
    p.windowed = PixelRect{store.GetInt(kX), store.GetInt(kY), w, h};
  return p;
}

void WindowPlacement::Save(PreferenceStore& store) const {
  store.SetInt(kFullscreen, fullscreen ? 1 : 0);
  // With no place known, the keys of an earlier run stay as they are.
  if (!windowed) return;
  store.SetInt(kX, windowed->x);
  store.SetInt(kY, windowed->y);
  store.SetInt(kWidth, windowed->width);
  store.SetInt(kHeight, windowed->height);
}

PixelRect WindowPlacement::Default(const PixelRect& display) {
  const bool fits = defaultWidth <= display.width && defaultHeight <= display.height;
  // On a 1366x768 display 960 is too tall, so h is 691, w is 389 and the window lands at (488,
  // 38).
  const int h = fits ? defaultHeight : std::max(display.height * 9 / 10, minHeight);
  const int w = static_cast<int>(std::lround(h * 9.0 / 16.0));
  return {display.x + (display.width - w) / 2, display.y + (display.height - h) / 2, w, h};
}

WindowPlacement WindowPlacement::FitTo(const std::vector<PixelRect>& displays) const {
  WindowPlacement out{std::nullopt, fullscreen};
  if (displays.empty()) return out;
  out.windowed = Default(displays.front());
  if (!windowed) return out;
  PixelRect r = *windowed;
  // Halves first: a huge kept size must not overflow the middle's sum.
  const long long midX = static_cast<long long>(r.x) + r.width / 2, midY = static_cast<long long>(r.y) + r.height / 2;
  const auto on = std::find_if(displays.begin(), displays.end(), [&](const PixelRect& d) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return midX >= lo && midX <= hi && midY >= lo && midY <= hi &&
           Contains(d, static_cast<int>(midX), static_cast<int>(midY));
  });
  if (on == displays.end()) return out;
  // The inner min and max keep the lower bound from passing the upper one, which std::clamp
  // requires, even on a display narrower than minWidth.
  r.width = std::clamp(r.width, std::min(minWidth, on->width), std::max(on->width, 1));
  r.height = std::clamp(r.height, std::min(minHeight, on->height), std::max(on->height, 1));
  // Keep the whole window on its display.
  r.x = std::clamp(r.x, on->x, on->x + on->width - r.width);
  // The size is clamped first, so the range for the position cannot be empty: 960 high on a 1080
  // display leaves y 0 to 120.
  r.y = std::clamp(r.y, on->y, on->y + on->height - r.height);
  out.windowed = r;
  return out;
}

}  // namespace engine
