#pragma once
// Where the settings panel reports the player's changes.
class UISettingListener {
 public:
  virtual ~UISettingListener() = default;
  virtual void OnMusicToggle(bool isOn) = 0;
  virtual void OnSoundToggle(bool isOn) = 0;
  virtual void OnLanguageType(int type) = 0;
  virtual void OnTestMode(bool isOn) = 0;
};
