#include "Options.h"

#include <charconv>

namespace {

bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  return x != std::string::npos && ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 && h > 0;
}

}  // namespace

const char* Usage() {
  return "usage: petrun                 play in a window (mouse = one finger, or the keys below)\n"
         "       petrun --headless --bot win|idle [--levels K] [--level N] [--trace FILE] [--record FILE]\n"
         "              [--screenshot FILE] [--screenshot-every K DIR] [--frames N] ...\n"
         "       petrun --headless --replay FILE [--levels K] [--level N] ...\n"
         "       petrun --headless [--render] [--screenshot FILE] [--frames N] [--scene PATH] [--screen WxH]\n"
         "  --headless      run without a window on the simulated clock\n"
         "  --bot B         play the game from start-up: win (reads the track ahead) or idle (one touch to start)\n"
         "  --levels K      play K levels in a row (default 1), pressing next on each result screen\n"
         "  --level N       start at level N, as choosing it in the level list does\n"
         "  --replay F      feed the input script F instead of a bot\n"
         "  --music on|off  before the first level, open the settings panel from the HUD, print the\n"
         "  --sound on|off  switches it shows and set them by touches\n"
         "  --record F      write the run's input to F as an input script\n"
         "  --trace F       write the game's events to F, one JSON object a line\n"
         "  --frames N      stop after N frames (playing: each level's budget, default 3 minutes)\n"
         "  --render        headless: draw every frame offscreen\n"
         "  --screenshot F  headless: draw offscreen and write the last frame to F (PNG)\n"
         "  --screenshot-every K DIR  headless: a picture every K frames into DIR\n"
         "  --scene PATH    the scene to start with (default Scene/Startup)\n"
         "  --screen WxH    headless screen size in pixels (default 1080x1920)\n"
         "  --data-dir DIR  where saved progress lives (or PETRUN_DATA_DIR)\n"
         "  --assets DIR    the application data folder (or PETRUN_ASSETS)\n"
         "  --verbose       print the engine's information lines\n"
         "  --version       print the version and the commit it was built from\n"
         "keys: arrows or A/D steer, Space or Enter attacks at the boss, Enter presses a screen's main\n"
         "button, Escape closes a panel (quits from the level or the result screen), F11 or Alt+Enter\n"
         "toggles fullscreen, F12 saves a screenshot; a game pad steers with its stick or d-pad, A\n"
         "attacks and presses, B goes back, Start opens the settings\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--render") {
      o.render = true;
    } else if (a == "--screenshot") {
      // Only the last frame is drawn (on demand at the end); --render draws them all.
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.screenWidth, o.screenHeight)) {
        error = "--screen needs WIDTHxHEIGHT in pixels, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.level) || o.level < 1) {
        error = "--level needs a level number of 1 or more, not '" + v + "'";
        return std::nullopt;
      }
      o.play = true;
    } else if (a == "--levels") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.levels) || o.levels < 1) {
        error = "--levels needs a number of levels of 1 or more, not '" + v + "'";
        return std::nullopt;
      }
      o.play = true;
    } else if (a == "--bot") {
      if (!value(o.bot)) return std::nullopt;
      if (o.bot != "win" && o.bot != "idle") {
        error = "--bot is win or idle, not '" + o.bot + "'";
        return std::nullopt;
      }
    } else if (a == "--music" || a == "--sound") {
      std::string& to = a == "--music" ? o.music : o.sound;
      if (!value(to)) return std::nullopt;
      if (to != "on" && to != "off") {
        error = a + " is on or off, not '" + to + "'";
        return std::nullopt;
      }
    } else if (a == "--trace") {
      if (!value(o.trace)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replay)) return std::nullopt;
    } else if (a == "--screenshot-every") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.screenshotEvery) || o.screenshotEvery < 1) {
        error = "--screenshot-every needs a number of frames of 1 or more, not '" + v + "'";
        return std::nullopt;
      }
      if (!value(o.screenshotDir)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      // Empty would quietly mean the player's own saves.
      if (o.dataDir.empty()) {
        error = "--data-dir needs a folder, not ''";
        return std::nullopt;
      }
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  const bool settings = !o.music.empty() || !o.sound.empty();
  o.play = o.play || settings || !o.bot.empty() || !o.trace.empty() || !o.record.empty() || !o.replay.empty();
  if ((o.play || o.screenshotEvery > 0) && !o.headless) {
    error = "--bot, --levels, --level, --trace, --record, --replay and --screenshot-every run headless: add --headless";
    return std::nullopt;
  }
  if (o.play && o.scene != Options().scene) {
    error = "the game plays from its start-up scene: --scene does not go with --bot, --levels or --level";
    return std::nullopt;
  }
  if (!o.bot.empty() && !o.replay.empty()) {
    error = "--bot and --replay both feed the input: choose one";
    return std::nullopt;
  }
  if (settings && !o.replay.empty()) {
    error = "--music and --sound are touches of their own: a replay brings its own";
    return std::nullopt;
  }
  return o;
}
