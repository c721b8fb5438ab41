/*
 * Keeps screen panel paths as inline strings, each one object shared by all includers; they are
 * built during static initialization, so initializers of other globals cannot rely on them.
 */
#pragma once
// Template paths of the screens' panels.
#include <string>

class ViewPath {
 public:
  static inline const std::string LaunchPanel = "Scene/Launch/LaunchPanel";
  static inline const std::string NoticePanel = "Scene/Common/UI/NoticePanel";
  static inline const std::string BattlePanel = "Scene/Battle/UI/BattleUI/BattleUI";
  static inline const std::string ResultPanel = "Scene/Result/UI/ResultPanel/ResultPanel";
  static inline const std::string MapListPanel = "Scene/Battle/UI/MapListPanel";
  static inline const std::string SettingPanel = "Scene/Home/UI/SettingPanel/SettingPanel";
};
