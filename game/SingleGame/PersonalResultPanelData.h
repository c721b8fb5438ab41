#pragma once
// How a level ended, as the result screen shows it.
#include <string>

struct PersonalResultPanelData {
  bool win = false;
  std::string playerName;
  float coin = 0.0f;  // earned in the level
  int level = 0;
  int star = 0;  // 0..3
};
