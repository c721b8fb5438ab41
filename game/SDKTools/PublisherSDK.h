#pragma once
// The publisher's two analytics events of a level, with the level number as text. The desktop
// build appends them to the analytics file in the user data folder.
#include <string>

class PublisherSDK {
 public:
  static inline const std::string levelStartEvent = "level_start";
  static inline const std::string levelEndEvent = "level_end";

  static void GameStart(const std::string& level);
  static void GameFinish(bool win, int score, const std::string& level);
};
