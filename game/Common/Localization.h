#pragma once
// The texts the game shows from code, by key, from the table of the current language
// ("Data/Shared/Localization/<language>": one JSON object of key -> text). A backslash followed by
// n in a text stands for a line break. The language is always English for now: a chosen language
// is stored for later but not read back.
#include "Common/LanguageType.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class Localization {
 public:
  static inline const std::string localizationDataDir = "Data/Shared/Localization";
  static inline const std::string LanguageType_Key = "LanguageType_Key";

  // The shared instance; it loads the current language's table on first use.
  static Localization& instance();
  // Drops the shared instance, so the next use loads the table again.
  static void ResetInstance();

  static LanguageType language() { return LanguageType::EN; }
  // Stores the choice under "LanguageType_Key"; the loaded table does not change.
  static void set_language(LanguageType type);
  // The device language as one of ours: Chinese and simplified Chinese give CN, traditional
  // Chinese TC, anything else EN. `locale` is a POSIX or BCP 47 name such as "zh_TW.UTF-8";
  // without one the environment's (LC_ALL, LC_MESSAGES, LANG) is used.
  static LanguageType systemLanguage();
  static LanguageType systemLanguage(std::string_view locale);

  // The text of `key`; a missing key logs one error line and gives "Invalid key:" + key.
  std::string GetValue(std::string_view key) const;
  std::string GetValue(std::string_view key, bool& get) const;

  // Reads a table's JSON text; false (after one error line naming `what`) when it is not an
  // object of strings.
  static bool ParseTable(std::string_view text, std::string_view what,
                         std::map<std::string, std::string, std::less<>>& out);

 private:
  Localization() = default;
  void Load();

  static inline std::unique_ptr<Localization> _instance;
  std::map<std::string, std::string, std::less<>> m_Dict;
};
