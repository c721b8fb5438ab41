/*
 * Turns the command line into an Options value or a single error text. One table of flags drives
 * both the parser and the usage text: the parser finds a row by its spelling, works out how many
 * words follow from the row's value names, and hands those words to the row's handler, which
 * checks and stores them. Rules that span several flags are tested once every argument has been
 * read, so the order of flags on the command line does not matter to them.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>

namespace {

// The whole string must be a number: from_chars skips no spaces and takes no leading plus, and the
// test on p turns down trailing text. For "12x" the result is false although `out` already holds
// 12, so a caller must not use `out` after a failure.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first lower-case x: "1080x1920" gives 1080 and 1920, while "10x20x30" fails
// because "20x30" is not a whole number. The npos test has to come first, since the substr calls
// rely on a found position.
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  return x != std::string::npos && ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 && h > 0;
}

// A whole number of at least `least` into `out`, or the error "<flag> needs <what>, not '<text>'".
bool Whole(const std::string& flag, const std::string& text, int least, const char* what, int& out,
           std::string& error) {
  // A number below `least` has already been written to `out` when this fails; that does no harm
  // because ParseOptions drops the whole Options on an error.
  if (ParseInt(text, out) && out >= least) return true;
  error = flag + " needs " + what + ", not '" + text + "'";
  return false;
}

using Values = std::span<const std::string>;

// One command-line flag: its spelling, the values it takes as the usage text names them (one
// word a value, none for a switch), its line of help and what it does to the options. A handler
// returns false having set the error.
struct Flag {
  const char* name;
  // The spaces in this text are counted to learn how many arguments the flag takes, so a value's
  // name must not contain one: "on|off" is one value, "K DIR" is two.
  const char* values;
  const char* help;
  // `v` holds exactly as many words as `values` names, which is why handlers index it without a
  // size check.
  bool (*apply)(Options& o, const std::string& flag, Values v, std::string& error);
};

// A switch's value, "on" or "off".
template <std::string Options::*field>
bool SetOnOff(Options& o, const std::string& flag, Values v, std::string& error) {
  // The check matters later: GameRun compares the text with "on" alone, so any other non-empty
  // word would count as off.
  o.*field = v[0];
  if (o.*field == "on" || o.*field == "off") return true;
  error = flag + " is on or off, not '" + o.*field + "'";
  return false;
}

// Rows print in this order in the usage text. The handlers capture nothing, so they convert to
// plain function pointers and the table can be constexpr.
constexpr Flag kFlags[] = {
    {"--headless", "", "run without a window on the simulated clock",
     [](Options& o, const std::string&, Values, std::string&) { return o.headless = true; }},
    {"--bot", "B", "play the game from start-up: win (reads the track ahead) or idle (one touch to start)",
     [](Options& o, const std::string&, Values v, std::string& error) {
       o.bot = v[0];
       // LevelBot::Create returns null for any other name, and GameRun::Play calls the bot without
       // testing it.
       if (o.bot == "win" || o.bot == "idle") return true;
       error = "--bot is win or idle, not '" + o.bot + "'";
       return false;
     }},
    {"--levels", "K", "play K levels in a row (default 1), pressing next on each result screen",
     [](Options& o, const std::string& flag, Values v, std::string& error) {
       // Set here because the number alone cannot tell that the flag was given: `--levels 1`
       // equals the default.
       o.play = true;
       return Whole(flag, v[0], 1, "a number of levels of 1 or more", o.levels, error);
     }},
    {"--level", "N", "start at level N, as choosing it in the level list does",
     [](Options& o, const std::string& flag, Values v, std::string& error) {
       o.play = true;
       // At least 1, because GameRun::StartLevel takes 0 or less as no level asked for.
       return Whole(flag, v[0], 1, "a level number of 1 or more", o.level, error);
     }},
    {"--replay", "F", "feed the input script F instead of a bot",
     [](Options& o, const std::string&, Values v, std::string&) { return o.replay = v[0], true; }},
    {"--music", "on|off", "before the first level, set the music on the settings panel by touches",
     SetOnOff<&Options::music>},
    {"--sound", "on|off", "the same for the sound (both print the switches as the panel shows them)",
     SetOnOff<&Options::sound>},
    {"--record", "F", "write the run's input to F as an input script",
     [](Options& o, const std::string&, Values v, std::string&) { return o.record = v[0], true; }},
    {"--trace", "F", "write the game's events to F, one JSON object a line",
     [](Options& o, const std::string&, Values v, std::string&) { return o.trace = v[0], true; }},
    {"--frames", "N", "stop after N frames (playing: each level's budget, default 3 minutes)",
     [](Options& o, const std::string& flag, Values v, std::string& error) {
       // 0 is accepted and GameRun reads it as no limit given, falling back to its own budget of 3
       // * 60 * 60 = 10800 frames a level.
       return Whole(flag, v[0], 0, "a whole number of frames", o.frames, error);
     }},
    {"--stats", "", "print how long each stage of a frame took on average and at most, at the end",
     [](Options& o, const std::string&, Values, std::string&) { return o.stats = true; }},
    {"--render", "", "headless: draw every frame offscreen",
     [](Options& o, const std::string&, Values, std::string&) { return o.render = true; }},
    // Only the last frame is drawn (on demand at the end); --render draws them all.
    {"--screenshot", "F", "headless: draw offscreen and write the last frame to F (PNG)",
     [](Options& o, const std::string&, Values v, std::string&) { return o.screenshot = v[0], true; }},
    {"--screenshot-every", "K DIR", "headless: a picture every K frames into DIR",
     [](Options& o, const std::string& flag, Values v, std::string& error) {
       o.screenshotDir = v[1];
       return Whole(flag, v[0], 1, "a number of frames of 1 or more", o.screenshotEvery, error);
     }},
    {"--scene", "PATH", "the scene to start with (default Scene/Startup)",
     [](Options& o, const std::string&, Values v, std::string&) { return o.scene = v[0], true; }},
    {"--screen", "WxH", "headless screen size in pixels (default 1080x1920)",
     [](Options& o, const std::string& flag, Values v, std::string& error) {
       if (ParseSize(v[0], o.screenWidth, o.screenHeight)) return true;
       error = flag + " needs WIDTHxHEIGHT in pixels, not '" + v[0] + "'";
       return false;
     }},
    {"--data-dir", "DIR", "where saved progress lives (or PETRUN_DATA_DIR)",
     [](Options& o, const std::string& flag, Values v, std::string& error) {
       o.dataDir = v[0];
       // Empty would quietly mean the player's own saves.
       if (!o.dataDir.empty()) return true;
       error = flag + " needs a folder, not ''";
       return false;
     }},
    {"--assets", "DIR", "the application data folder (or PETRUN_ASSETS)",
     [](Options& o, const std::string&, Values v, std::string&) { return o.assetsDir = v[0], true; }},
    {"--verbose", "", "print the engine's information lines",
     [](Options& o, const std::string&, Values, std::string&) { return o.verbose = true; }},
    {"--version", "", "print the version and the commit it was built from",
     [](Options& o, const std::string&, Values, std::string&) { return o.version = true; }},
    {"--help", "", "print this text (also -h)",
     [](Options& o, const std::string&, Values, std::string&) { return o.help = true; }},
};

std::size_t ValueCount(const Flag& f) {
  const std::string_view v = f.values;
  return v.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(v.begin(), v.end(), ' '));
}

const Flag* FindFlag(const std::string& a) {
  // The conditional yields a temporary string, which the const reference keeps alive until the
  // function returns.
  const std::string& name = a == "-h" ? "--help" : a;
  for (const Flag& f : kFlags)
    if (name == f.name) return &f;
  return nullptr;
}

std::string MakeUsage() {
  std::string text =
      "usage: petrun                 play in a window (mouse = one finger, or the keys below)\n"
      "       petrun --headless --bot win|idle [--levels K] [--level N] [--trace FILE] [--record FILE]\n"
      "              [--screenshot FILE] [--screenshot-every K DIR] [--frames N] [--stats] ...\n"
      "       petrun --headless --replay FILE [--levels K] [--level N] ...\n"
      "       petrun --headless [--render] [--screenshot FILE] [--frames N] [--scene PATH] [--screen WxH]\n";
  constexpr std::size_t kColumn = 16;  // where the help starts, past the flag and its values
  for (const Flag& f : kFlags) {
    std::string left = f.name;
    if (*f.values) (left += ' ') += f.values;
    // Pads to the help column, but leaves at least two spaces after a long flag: "--bot B" fills
    // up to 16 characters, while "--screenshot-every K DIR" has 24 and grows to 26.
    left.resize(std::max(left.size() + 2, kColumn), ' ');
    text += "  " + left + f.help + "\n";
  }
  text +=
      "keys: arrows or A/D steer, Space or Enter attacks at the boss, Enter presses a screen's main\n"
      "button, Escape closes a panel (quits from the level or the result screen), F11 or Alt+Enter\n"
      "toggles fullscreen, F12 saves a screenshot; a game pad steers with its stick or d-pad, A\n"
      "attacks and presses, B goes back, Start opens the settings\n";
  return text;
}

}  // namespace

const char* Usage() {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid and the caller must not free it.
  static const std::string text = MakeUsage();
  return text.c_str();
}

// `args` must not include the program's name, as the first element is already looked up as a flag.
// A flag given twice keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Flag* flag = FindFlag(a);
    if (!flag) {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
    const std::size_t count = ValueCount(*flag);
    // `i` is below the size, so the subtraction cannot wrap. With "--screenshot-every 10" at the
    // end, 2 - 0 - 1 = 1 word is left where 2 are needed.
    if (args.size() - i - 1 < count) {
      error = a + " needs a value";
      return std::nullopt;
    }
    if (!flag->apply(o, a, Values(args).subspan(i + 1, count), error)) return std::nullopt;
    // Steps over the values; the loop's own increment steps over the flag.
    i += count;
  }
  const bool settings = !o.music.empty() || !o.sound.empty();
  o.play = o.play || settings || !o.bot.empty() || !o.trace.empty() || !o.record.empty() || !o.replay.empty();
  if ((o.play || o.screenshotEvery > 0) && !o.headless) {
    error = "--bot, --levels, --level, --trace, --record, --replay and --screenshot-every run headless: add --headless";
    return std::nullopt;
  }
  // Compares with the default rather than noting the flag, so naming the default scene explicitly
  // is accepted.
  if (o.play && o.scene != Options().scene) {
    error = "the game plays from its start-up scene: --scene does not go with --bot, --levels or --level";
    return std::nullopt;
  }
  // GameRun::Create looks at the replay first and would drop the bot's name without a word.
  if (!o.bot.empty() && !o.replay.empty()) {
    error = "--bot and --replay both feed the input: choose one";
    return std::nullopt;
  }
  // GameRun works the settings panel only from Play, which it skips during a replay, so the
  // switches would never be touched.
  if (settings && !o.replay.empty()) {
    error = "--music and --sound are touches of their own: a replay brings its own";
    return std::nullopt;
  }
  return o;
}
