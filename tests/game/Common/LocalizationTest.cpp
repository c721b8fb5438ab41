/*
 * Checks text lookup by key, from the JSON table to the label on screen. The localization
 * singleton reads its table from the resource store and answers unknown keys with a visible
 * placeholder and a log line. The label component replaces its authored text only when a key is
 * found. Most tests write small tables to a temporary folder and reset the singleton before
 * another table is to be read; the last one reads the shipped tables and fonts instead.
 */
#include "Common/Localization.h"
#include "Common/LocalizationText.h"
#include "Common/ResourceManager.h"
#include "Common/TextFont.h"
#include "engine/assets/Resources.h"
#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace {

class Localizing : public game_testing::GameAssetTest {
 protected:
  // User data is pointed at the temporary folder before the preferences are reset, so the language
  // stored by a test stays apart from the user's own settings.
  Localizing() {
    engine::paths::SetUserDataDir(dir.path() / "data");
    engine::prefs::ResetDefault();
    Localization::ResetInstance();
  }
  // Singleton and preferences outlive the fixture, so they are dropped here to keep one test's
  // table and language out of the next.
  ~Localizing() override {
    Localization::ResetInstance();
    engine::prefs::ResetDefault();
  }
  void PutTable(const std::string& json) {
    Put("Data/Shared/Localization/EN.json", json);
    // Some tests write this same path twice. Clearing the cache makes the next load read the new
    // text and not the asset loaded earlier.
    engine::resources::Store().ClearCache();
  }
};

TEST_F(Localizing, LookupsTurnBackslashNIntoLineBreaksAndNameMissingKeys) {
  // The JSON escapes give the value a real backslash followed by n, which the lookup turns into a
  // line break. A lone backslash at the end has no n after it and is kept.
  PutTable(R"({"two":"Line1\\nLine2","trail":"end\\","plain":"OK"})");
  auto& loc = Localization::instance();
  bool found = false;
  EXPECT_EQ(loc.GetValue("two", found), "Line1\nLine2");
  EXPECT_TRUE(found);
  EXPECT_EQ(loc.GetValue("trail"), "end\\");
  EXPECT_EQ(loc.GetValue("plain"), "OK");
  EXPECT_TRUE(log.texts().empty());

  EXPECT_EQ(loc.GetValue("nope", found), "Invalid key:nope");
  EXPECT_FALSE(found);
  EXPECT_EQ(loc.GetValue(""), "Invalid key:");
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"找不到语言值：nope", "找不到语言值："}));
}

TEST_F(Localizing, AMissingOrBrokenTableIsOneErrorAndAnEmptyTable) {
  EXPECT_EQ(Localization::instance().GetValue("prompt"), "Invalid key:prompt");
  // Only the front line is checked, since the failed lookup adds its own line after the one for
  // the missing table.
  EXPECT_EQ(log.texts().front(), "找不到语言数据文件：EN");

  Localization::ResetInstance();
  // This is valid JSON but not an object, so it counts as a broken table and leaves no entries.
  PutTable(R"(["not", "an", "object"])");
  log.Clear();
  EXPECT_EQ(Localization::instance().GetValue("prompt"), "Invalid key:prompt");
  EXPECT_EQ(log.texts().size(), 2u);  // the table, then the lookup

  Localization::ResetInstance();
  // A number among the entries costs one log line and that entry alone; the texts beside it still
  // load.
  PutTable(R"({"prompt":"Notice","count":3})");
  log.Clear();
  EXPECT_EQ(Localization::instance().GetValue("prompt"), "Notice");
  EXPECT_EQ(log.texts().size(), 1u);  // the entry that is not a text
}

TEST_F(Localizing, TheTextComponentFillsOnlyFromAKeyThatIsFound) {
  PutTable(R"({"prompt":"Notice"})");
  struct Case {
    std::string key, expected;
    std::size_t errors;
  } cases[] = {{"prompt", "Notice", 0}, {"missing", "authored", 1}, {"", "authored", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    log.Clear();
    auto* node = world.CreateUINode("Label");
    // The node stays inactive until text and key are set, because activation is what triggers the
    // fill; on an active node it could run before the key is there.
    node->SetActive(false);
    node->AddComponent<engine::Text>()->SetText("authored");
    node->AddComponent<LocalizationText>()->key = c.key;
    node->SetActive(true);
    EXPECT_EQ(node->GetComponent<engine::Text>()->text(), c.expected);
    EXPECT_EQ(log.texts().size(), c.errors);
  }
}

TEST_F(Localizing, TheChosenLanguageIsStoredButEnglishStays) {
  Localization::set_language(LanguageType::CN);
  EXPECT_EQ(engine::prefs::Default().GetString(Localization::LanguageType_Key), "CN");
  // The preference records CN while the language in use remains EN, so the stored value can't be
  // read as the active one.
  EXPECT_EQ(Localization::language(), LanguageType::EN);

  struct Case {
    const char* locale;
    LanguageType type;
  } cases[] = {{"zh_TW.UTF-8", LanguageType::TC}, {"zh-Hant", LanguageType::TC}, {"zh_HK", LanguageType::TC},
               {"zh_CN.UTF-8", LanguageType::CN}, {"zh", LanguageType::CN},      {"zh-Hans-SG", LanguageType::CN},
               {"en_US.UTF-8", LanguageType::EN}, {"zu_ZA", LanguageType::EN},   {"", LanguageType::EN}};
  // For zh, a region of TW or HK or the script tag Hant selects TC, and other forms give CN. zu_ZA
  // guards against matching on the first letter; unknown and empty locales fall back to EN.
  for (const auto& c : cases) EXPECT_EQ(Localization::systemLanguage(c.locale), c.type) << c.locale;
}

// The shipped tables: every key the game looks up, in every language, drawn by that language's font.
TEST(LocalizationTables, EveryLanguageHasEveryKeyAndAFontWithItsGlyphs) {
  engine::resources::SetRoot(engine::paths::DataPath() / "Resources");
  std::vector<std::string> keys = {"prompt",     "cancel",    "confirm",     "news", "setting_panel_restart_content",
                                   "in_injured", "login_day", "player_level"};
  // Builds game_tips_01 to game_tips_10; the two-digit padding is part of the key.
  for (int tip = 1; tip <= 10; ++tip) keys.push_back(fmt::format("game_tips_{:02}", tip));
  for (LanguageType type : {LanguageType::EN, LanguageType::CN, LanguageType::TC}) {
    const std::string name(LanguageTypeName(type));
    SCOPED_TRACE(name);
    auto text = engine::resources::Load<engine::TextAsset>(Localization::localizationDataDir + "/" + name);
    ASSERT_NE(text, nullptr);
    std::map<std::string, std::string, std::less<>> table;
    ASSERT_TRUE(Localization::ParseTable(text->text, name, table));
    auto font = ResourceManager::LoadFont(name);
    ASSERT_NE(font, nullptr);
    for (const auto& key : keys) {
      auto it = table.find(key);
      ASSERT_NE(it, table.end()) << key;
      // A text equal to its key would mean a placeholder was left in place of a translation.
      EXPECT_NE(it->second, key);
      // Text is decoded to code points first, because one Chinese character takes several UTF-8
      // bytes. A backslash is excused from needing a glyph, as together with n it stands for a
      // line break.
      for (char32_t c : engine::DecodeUtf8(it->second))
        EXPECT_TRUE(c == '\\' || font->HasCharacter(c)) << key << " U+" << std::hex << static_cast<int>(c);
    }
  }
}

}  // namespace
