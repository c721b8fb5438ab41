/*
 * Checks the arithmetic that places a picture inside a drawable and a window on the displays. One
 * test compares letterbox rectangles with worked results. The other saves a placement to a
 * preferences file, reads it back through a second store, then fits kept rectangles to a
 * two-display layout and default placements to several layouts.
 */
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/Letterbox.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

TEST(Letterbox, APortraitPictureFillsAsMuchOfTheDrawableAsItsAspectAllows) {
  struct Case {
    int w, h;
    PixelRect expected;
  };
  const float portrait = 9.0f / 16.0f;
  // At 1920x1080 the height limits: 1080 * 9/16 = 607.5, expected as 608, leaving (1920 - 608) / 2
  // = 656 on the left. At 1080x2400 the width limits, so the bars go above and below.
  for (const Case& c :
       {Case{540, 960, {0, 0, 540, 960}}, Case{1920, 1080, {656, 0, 608, 1080}}, Case{1080, 2400, {0, 240, 1080, 1920}},
        Case{3840, 2160, {1312, 0, 1215, 2160}}, Case{1, 1, {0, 0, 1, 1}}, Case{0, 700, {0, 0, 0, 700}}})
    EXPECT_EQ(Letterbox(c.w, c.h, portrait), c.expected) << c.w << "x" << c.h;
  EXPECT_EQ(Letterbox(1920, 1080, 0.0f), (PixelRect{0, 0, 1920, 1080})) << "no aspect: the whole drawable";
}

TEST(WindowPlacement, IsKeptInThePreferencesAndFittedToTheDisplaysAtTheNextStart) {
  testing_support::TempDir dir;
  {
    PreferenceStore store(dir.path() / "prefs.sqlite");
    EXPECT_FALSE(WindowPlacement::Load(store).windowed) << "nothing kept: the default window";
    // An unrelated key, written before Save so that the check after reopening can show Save leaves
    // other entries alone.
    store.SetString("LocalUserData", "{\"progress\": 1}");
    WindowPlacement{PixelRect{100, 50, 600, 1000}, true}.Save(store);
  }
  // The first store was destroyed with its scope, so these values come from the file and not from
  // that object's memory.
  PreferenceStore store(dir.path() / "prefs.sqlite");
  const WindowPlacement kept = WindowPlacement::Load(store);
  ASSERT_TRUE(kept.windowed);
  EXPECT_EQ(*kept.windowed, (PixelRect{100, 50, 600, 1000}));
  EXPECT_TRUE(kept.fullscreen);
  EXPECT_EQ(store.GetString("LocalUserData"), "{\"progress\": 1}") << "the player's progress stays as it was";

  const std::vector<PixelRect> displays = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct Case {
    PixelRect kept;
    PixelRect fitted;
  };
  const PixelRect byDefault{690, 45, 540, 960};  // centred on the first display
  // The rectangle's middle picks the display: 1700 + 540 / 2 = 1970 lies past 1920, hence the
  // second. The last row's right edge, 2147483000 + 2000, does not fit in a 32-bit int.
  const Case cases[] = {
      {{100, 50, 600, 1000}, {100, 50, 600, 1000}},
      {{1700, 40, 540, 960}, PixelRect{1920, 40, 540, 960}},   // its middle is on the second display
      {{100, 500, 600, 1000}, PixelRect{100, 50, 600, 1000}},  // moved up to stay on its display
      {{10, 10, 5000, 9000}, byDefault},                       // its middle is off every display
      {{10, 10, 3000, 2000}, PixelRect{0, 0, 1920, 1050}},     // shrunk to its display
      {{300, 300, 20, 20}, PixelRect{300, 300, WindowPlacement::minWidth, WindowPlacement::minHeight}},
      {{-5000, 200, 540, 960}, byDefault},  // a display that is gone
      {{2147483000, 2147483000, 2000, 2000}, byDefault},
  };
  for (const Case& c : cases) {
    const WindowPlacement fitted = WindowPlacement{c.kept, false}.FitTo(displays);
    ASSERT_TRUE(fitted.windowed);
    EXPECT_EQ(*fitted.windowed, c.fitted) << c.kept.x << "," << c.kept.y;
  }
  EXPECT_EQ(*WindowPlacement{}.FitTo(displays).windowed, byDefault) << "nothing kept";
  EXPECT_EQ(*WindowPlacement{}.FitTo({{0, 0, 540, 960}}).windowed, (PixelRect{0, 0, 540, 960}));
  // 800 * 0.9 = 720 high and 720 * 9/16 = 405 wide; the left margin of 437.5 is cut to 437.
  EXPECT_EQ(*WindowPlacement{}.FitTo({{0, 0, 1280, 800}}).windowed, (PixelRect{437, 40, 405, 720}))
      << "too small a display: 90% of its height";
  EXPECT_FALSE(WindowPlacement{}.FitTo({}).windowed) << "no display known: the window system places it";
}

}  // namespace
