/*
 * Loads one language's table into a dictionary and answers lookups by key. The table is read when
 * the shared instance is first asked for, and line breaks are put in at each lookup, so the
 * dictionary keeps the raw text. Separate helpers turn a locale name into a language.
 */
#include "Common/Localization.h"

#include "UtilityShared/GameDebug.h"

#include "engine/assets/Resources.h"
#include "engine/core/JsonText.h"
#include "engine/platform/PreferenceStore.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Only a backslash directly followed by n is replaced; other escapes and a backslash at the very
// end stay as they are.
std::string ReplaceLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

Localization& Localization::instance() {
  if (!_instance) {
    _instance.reset(new Localization());
    // A failed load leaves an instance with an empty dictionary, and no new attempt is made until
    // ResetInstance.
    _instance->Load();
  }
  return *_instance;
}

// References obtained from instance() earlier dangle after this.
void Localization::ResetInstance() { _instance.reset(); }

void Localization::set_language(LanguageType type) {
  engine::prefs::Default().SetString(LanguageType_Key, LanguageTypeName(type));
}

LanguageType Localization::systemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides, even when a later one names another
    // language.
    if (value && *value) return systemLanguage(value);
  }
  return LanguageType::EN;
}

LanguageType Localization::systemLanguage(std::string_view locale) {
  const std::string name = Lower(locale);
  // The "zh" must be the whole language part: "zh_TW.UTF-8" passes and then matches "_tw", while a
  // longer code such as "zha" gives EN.
  if (name.rfind("zh", 0) != 0 || (name.size() > 2 && name[2] != '_' && name[2] != '-' && name[2] != '.'))
    return LanguageType::EN;
  for (std::string_view traditional : {"hant", "_tw", "-tw", "_hk", "-hk", "_mo", "-mo"})
    if (name.find(traditional) != std::string::npos) return LanguageType::TC;
  return LanguageType::CN;
}

bool Localization::ParseTable(std::string_view text, std::string_view what,
                              std::map<std::string, std::string, std::less<>>& out) {
  const nlohmann::json j = engine::ParseJson(text, what);
  if (j.is_discarded()) return false;
  if (!j.is_object()) {
    GameDebug::LogError(fmt::format("{} is not a JSON object", what));
    return false;
  }
  int skipped = 0;
  for (const auto& [key, value] : j.items()) {
    // Entries are merged into `out`, replacing equal keys. Values that are not strings are counted
    // and reported once, and the result is still true.
    if (value.is_string())
      out[key] = value.get<std::string>();
    else
      ++skipped;
  }
  if (skipped > 0) GameDebug::LogError(fmt::format("{}: {} entries are not texts and were skipped", what, skipped));
  return true;
}

void Localization::Load() {
  const std::string name(LanguageTypeName(language()));
  auto table = engine::resources::Load<engine::TextAsset>(localizationDataDir + "/" + name);
  if (!table) {
    GameDebug::LogError(fmt::format("找不到语言数据文件：{}", name));
    return;
  }
  ParseTable(table->text, "localization table " + name, m_Dict);
}

std::string Localization::GetValue(std::string_view key) const {
  bool get = false;
  return GetValue(key, get);
}

std::string Localization::GetValue(std::string_view key, bool& get) const {
  auto it = m_Dict.find(key);
  get = it != m_Dict.end();
  if (!get) {
    GameDebug::LogError("找不到语言值：" + std::string(key));
    return "Invalid key:" + std::string(key);
  }
  return ReplaceLineBreaks(it->second);
}
