#pragma once
// Command line of petrun.
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  bool render = false;     // headless: draw offscreen
  std::string screenshot;  // headless: PNG of the last frame (implies render)
  std::string scene = "Scene/Startup";
  int frames = -1;  // -1: until the game quits; in play, each level's budget
  int screenWidth = 1080;
  int screenHeight = 1920;
  // headless play of the game from its start-up scene
  bool play = false;   // set by any of the options below
  int levels = 1;      // levels played in a row
  int level = 0;       // 0: the saved current level; N: start at level N as the level list does
  std::string bot;     // "win" or "idle" (win unless a replay feeds the input)
  std::string trace;   // the game's events, one JSON object a line
  std::string record;  // the run's input, as an input script
  std::string replay;  // an input script fed instead of a bot
  std::string music;   // "on" or "off": set on the settings panel before the first level
  std::string sound;
  int screenshotEvery = 0;  // a picture every K frames into screenshotDir
  std::string screenshotDir;
  std::string dataDir;
  std::string assetsDir;
  bool verbose = false;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();
