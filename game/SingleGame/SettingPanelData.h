#pragma once
// What the settings panel shows.
#include "Common/LanguageType.h"

struct SettingPanelData {
  bool musicOn = false;
  bool soundOn = false;
  bool TestingMode = false;
  LanguageType languageType = LanguageType::EN;
};
