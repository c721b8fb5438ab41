/*
 * Checks how game paths become assets: numbers and extensions are normalised, ResourceManager
 * looks the result up, and a miss gives an empty result, usually with a log entry. The loading
 * tests write small assets into a temporary store first and then compare the whole log, so an
 * unexpected message fails them as much as a missing one. The last test covers WidgetCache, which
 * keeps one live copy per component type and key.
 */
#include "Common/AnimBase.h"
#include "Common/Pool.h"
#include "Common/ResourceManager.h"
#include "Common/TransformAnim.h"
#include "Common/WidgetCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>

namespace {

using game_testing::GameAssetTest;

TEST(ResourcePaths, TwoDigitNumbersAndRoleTemplatePaths) {
  struct Case {
    int id;
    const char* d2;
    const char* role;
  };
  // Padding counts digits and not the sign, so -7 becomes -07, and longer numbers are not cut. The
  // last case is the smallest int, written as a subtraction because its positive counterpart does
  // not fit an int; simply negating it would overflow.
  for (const Case& c : {Case{7, "07", "Roles/07/07"}, Case{0, "00", "Roles/00/00"}, Case{10, "10", "Roles/10/10"},
                        Case{123, "123", "Roles/123/123"}, Case{-7, "-07", "Roles/-07/-07"},
                        Case{-2147483647 - 1, "-2147483648", "Roles/-2147483648/-2147483648"}}) {
    EXPECT_EQ(ResourceManager::D2(c.id), c.d2);
    EXPECT_EQ(ResourceManager::GetRoleTemplatePath(c.id), c.role);
  }
}

TEST(ResourcePaths, ExtensionsComeOffTheFileNameWhereverTheyAppear) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The extension is read from the file name alone, then removed throughout the path: in a.b/c.b
  // it is .b, which also disappears from the folder. In Music/v1.2/track the file name has no dot,
  // so the path stays whole.
  for (const Case& c : {Case{"Scene/Common/UI/NoticePanel.prefab", "Scene/Common/UI/NoticePanel"},
                        Case{"Scene/Common/UI/NoticePanel", "Scene/Common/UI/NoticePanel"},
                        Case{"Music/v1.2/track", "Music/v1.2/track"},  // a dotted folder is no extension
                        Case{"a.b/c.b", "a/c"},                        // every occurrence goes
                        Case{"Shared/UI/Sound/x.wav.wav", "Shared/UI/Sound/x"}})
    EXPECT_EQ(ResourceManager::RemoveExtension(c.in), c.out) << c.in;
}

class ResourceLoading : public GameAssetTest {};

TEST_F(ResourceLoading, TemplatesLoadAsTheComponentTheirRootCarries) {
  PutPrefab("Scene/Common/UI/NoticePanel", {"Pool"});
  PutPrefab("Scene/Battle/Effects/Puff", {"TransformAnim"});

  auto panel = ResourceManager::Load<Pool>("Scene/Common/UI/NoticePanel.prefab");
  ASSERT_TRUE(panel);
  Pool* copy = panel.Instantiate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->node()->name(), "NoticePanel");
  // A subclass on the root serves a caller asking for its base; any template serves a scene object.
  EXPECT_TRUE(ResourceManager::Load<AnimBase>("Scene/Battle/Effects/Puff"));
  EXPECT_TRUE(ResourceManager::LoadTemplate<engine::Node>("Scene/Battle/Effects/Puff"));
  // Checked halfway to show that successful loads write nothing, so the entries below belong to
  // the two misses.
  EXPECT_TRUE(log.texts().empty());

  // The template exists but its root carries a Pool, and a wrong component is reported just like a
  // missing file. The logged path has lost its extension.
  EXPECT_FALSE(ResourceManager::Load<TransformAnim>("Scene/Common/UI/NoticePanel"));
  EXPECT_FALSE(ResourceManager::Load<engine::Node>("Scene/Nothing/Here.prefab"));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Load failed  filePath: Scene/Common/UI/NoticePanel",
                                                   "Load failed  filePath: Scene/Nothing/Here"}));
}

TEST_F(ResourceLoading, PathsNamingAssetsAndPoolRequestsAreRefusedWithoutALookup) {
  PutPrefab("Shared/Assets/Thing", {"Pool"});
  // The prefab exists, so the refusal comes from the path alone. Nothing is logged, unlike for a
  // failed load.
  EXPECT_FALSE(ResourceManager::Load<Pool>("Shared/Assets/Thing"));
  PutPrefab("Shared/Thing", {"Pool"});
  // The same path loads on the next line with the two flags swapped, so here the flags cause the
  // refusal.
  EXPECT_FALSE(ResourceManager::Load<Pool>("Shared/Thing", true, false));
  EXPECT_TRUE(ResourceManager::Load<Pool>("Shared/Thing", false, true));
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(ResourceLoading, SpritesAreLookedUpWithoutTheNamesExtension) {
  std::filesystem::create_directories(dir.path() / "Icons/PetIcons");
  engine::Texture2D(2, 2).EncodeToPNG(dir.path() / "Icons/PetIcons/3.png");
  engine::Texture2D(2, 2).EncodeToPNG(dir.path() / "Icons/PetIcons/05.png");
  // The pictures were written straight to disk, so the store has to index again before it can find
  // them.
  engine::resources::Store().Reindex();

  EXPECT_TRUE(ResourceManager::LoadSprite("Icons/PetIcons", "3.png"));
  EXPECT_TRUE(ResourceManager::LoadSprite("Icons/PetIcons", "3"));
  // Role 5 is found as 05.png, which shows that icon names use the two-digit form.
  EXPECT_TRUE(ResourceManager::LoadRoleIcon(5));
  EXPECT_FALSE(ResourceManager::LoadRoleSkinIcon(5));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"LoadSprite failed! path:Icons/SkinIcons/05.png"}));
}

TEST_F(ResourceLoading, SoundsAreFoundByFolderAndNameWhateverTheExtensionGiven) {
  PutSound("Shared/UI/Sound/sound_click_ui", 0.1f);
  PutSound("Roles/07/Sound/bark", 0.1f);
  auto click = ResourceManager::LoadUIAudio("sound_click_ui");
  ASSERT_TRUE(click);
  // A different extension, or a different split between folder and name, leads to the same clip.
  EXPECT_EQ(ResourceManager::LoadAudio("Shared/UI/Sound/sound_click_ui.mp3"), click);
  EXPECT_EQ(ResourceManager::LoadAudio("Shared/UI", "Sound/sound_click_ui.ogg"), click);
  EXPECT_TRUE(ResourceManager::LoadPetSceneAudio(7, "bark"));
  EXPECT_TRUE(log.texts().empty());

  EXPECT_FALSE(ResourceManager::LoadBattleSceneAudio("sound_hit.wav"));
  // The request named a .wav, but the report shows .mp3: the given extension is dropped and a
  // fixed one is put in its place.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"LoadAudio failed! path:Scene/Battle/SceneSound/sound_hit.mp3"}));
}

TEST_F(ResourceLoading, RoleTemplatesReportAMissOnlyWhenAskedTo) {
  // Loading by number stays silent on a miss; the call by path below asks for the report with its
  // second argument.
  EXPECT_FALSE(ResourceManager::LoadRoleTemplate(3));
  EXPECT_TRUE(log.texts().empty());
  EXPECT_FALSE(ResourceManager::LoadRoleTemplate("Roles/03/03", true));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"LoadRoleTemplate failed! path:Roles/03/03"}));
}

class WidgetCaching : public GameAssetTest {};

TEST_F(WidgetCaching, OneLiveObjectPerTypeAndKeyReplacedOnceDestroyed) {
  auto* cache = world.CreateNode("HUD")->AddComponent<WidgetCache>();
  engine::Node* pref = world.CreateNode("Arrow");
  pref->AddComponent<Pool>();
  // The original is inactive, so finding the copy active below means that GetCache switched it on.
  pref->SetActive(false);

  // Overwritten by each call: true when a copy was made, false when an existing one was returned.
  bool newObj = false;
  Pool* first = cache->GetCache<Pool>(pref, "boss", newObj);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(newObj);
  EXPECT_NE(first->node(), pref);
  EXPECT_TRUE(first->node()->activeSelf());
  EXPECT_EQ(cache->GetCache<Pool>(pref, "boss", newObj), first);
  EXPECT_FALSE(newObj);
  // Another key, or the same key under another type, is another entry.
  EXPECT_NE(cache->GetCache<Pool>(pref, "coin", newObj), first);
  EXPECT_TRUE(newObj);
  EXPECT_NE(cache->GetCache<engine::Node>(pref, "boss", newObj), first->node());
  EXPECT_TRUE(newObj);

  // Destroys the node at once instead of later in the frame, so the next request meets an entry
  // whose object is gone.
  world.DestroyImmediate(first->node());
  int made = 0;
  Pool* again = cache->GetCache<Pool>(WidgetCache::Factory([&]() -> engine::Node* {
                                        ++made;
                                        return engine::Instantiate(*pref);
                                      }),
                                      "boss", newObj);
  EXPECT_TRUE(newObj);
  EXPECT_EQ(made, 1);
  EXPECT_NE(again, nullptr);
  // The entries are boss and coin: the dead boss was replaced and not added to, and the copy
  // requested as a Node is kept under its own type.
  EXPECT_EQ(cache->GetDict<Pool>().size(), 2u);
}

}  // namespace
