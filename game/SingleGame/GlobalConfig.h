#pragma once
// Process-wide development switches.
class GlobalConfig {
 public:
  // Captures a screenshot every 60th frame while a level runs.
  static inline bool AutoScreenShop = false;
};
