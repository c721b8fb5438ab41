/*
 * Gives the sounds compile-time names that callers pass to lookups such as
 * AudioController::PlayUISound. The members are static views of string literals, so there is no
 * instance state, no initialisation order to mind, and the characters live as long as the program.
 * A constant's name and its string often differ, and it is the string that picks the sound:
 * renaming a constant leaves the sound alone, while editing the string selects another file.
 */
#pragma once
// The names of the game's sounds (file names without extension in their sound folder).
#include <string_view>

class Audio {
 public:
  static constexpr std::string_view humanChildHunt = "";
  // ButtonSFX falls back to this when it has no clip of its own and loads it with LoadUIAudio, so
  // the string has to name an interface sound.
  static constexpr std::string_view btn_common = "sound_click_ui";
  static constexpr std::string_view btn_big = "sound_button_click_ui";
  static constexpr std::string_view floatTips = "sfx_button_030";
  static constexpr std::string_view ui_pan = "ui_pan";
  static constexpr std::string_view ui_appear = "ui_appear";
  static constexpr std::string_view ui_scale = "ui_scale";
  static constexpr std::string_view num_add = "sound_grow_ui";
  static constexpr std::string_view get_reward = "sound_get_ui";
  static constexpr std::string_view dialog_bubble = "sound_bubble";
  static constexpr std::string_view scene_load = "sound_scene_load";
  static constexpr std::string_view ui_item_appear = "ui_item_appear";
  static constexpr std::string_view ui_slide = "ui_slide";
  static constexpr std::string_view ui_scale_disappear = "ui_scale_disappear";
  static constexpr std::string_view ui_icon_scale = "ui_icon_scale";
  static constexpr std::string_view sound_count_down = "sound_count_down";
  static constexpr std::string_view sound_go = "sound_go";
  // Not the same sound as num_add, which is "sound_grow_ui".
  static constexpr std::string_view addNum = "sound_yes_f";
  static constexpr std::string_view damage = "sound_damage";
  static constexpr std::string_view guard = "sound_guard";
  static constexpr std::string_view item_appear = "sound_item_appear";
  static constexpr std::string_view item_get = "sound_item_get";
  static constexpr std::string_view sound_heal = "sound_heal";
  static constexpr std::string_view sound_add_skill = "sound_add_skill";
  static constexpr std::string_view sound_fury = "sound_fury";
  static constexpr std::string_view sound_giant = "sound_giant";
  static constexpr std::string_view sound_speed_up = "sound_speed_up";
  static constexpr std::string_view sound_skill_catch = "sound_skill_catch";
  static constexpr std::string_view sound_skill_charge = "sound_skill_charge";
  static constexpr std::string_view sound_win = "sound_win";
  static constexpr std::string_view sound_lose = "sound_lose";
  static constexpr std::string_view sound_hit = "sound_hit";
  // Repeats the string of sound_win, as me_lose repeats that of sound_lose; replacing either sound
  // everywhere means editing both constants.
  static constexpr std::string_view me_win = "sound_win";
  static constexpr std::string_view me_lose = "sound_lose";
  static constexpr std::string_view attack = "";
  static constexpr std::string_view coin_disappear = "";
  // The capital S is part of the name and matters wherever file names are case-sensitive.
  static constexpr std::string_view game_start = "game_Start";
  static constexpr std::string_view achieved = "achieved";
  static constexpr std::string_view sound_jump = "sound_jump";
  static constexpr std::string_view sound_pick_item = "sound_pick_item";
  static constexpr std::string_view sound_fever = "sound_fever";
  static constexpr std::string_view sound_fail = "sound_fail";
  static constexpr std::string_view sound_attack = "sound_attack";
};
