#pragma once
// The single gateway to the resource store: path rules, the game's asset paths and a loader for
// each asset family. Failed lookups write one error line and return null.
#include "Common/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class AudioClip;
class Font;
class Sprite;
}  // namespace engine
class RoleCtrl;

class ResourceManager {
 public:
  static inline const std::string blackSceneLoadingAnimPath = "Scene/Common/UI/BlackSceneLoadingAnimPath";
  static inline const std::string sceneLoadingAnimPath =
      "Scene/Common/UI/NormalSceneLoadingAnim/NormalSceneLoadingAnim";
  static inline const std::string mainSceneUIChangeAnimPath = "Scene/Common/UI/MainSceneUIChangeAnim";
  static inline const std::string scaleTips = "Scene/Common/UI/ScaleTips";
  static inline const std::string battleUIPath = "Scene/Battle/UI/BattleUI/BattleUI";
  static inline const std::string battleUIArrow = "Scene/Battle/UI/BattleUI/BattleUIArrow";
  static inline const std::string rolesTemplatesPath = "Roles";
  static inline const std::string battleEffectPath = "Scene/Battle/Effects";
  static inline const std::string uiSoundPath = "Shared/UI/Sound";
  static inline const std::string battleSceneSoundPath = "Scene/Battle/SceneSound";
  static inline const std::string homeSceneMusic = "Music/pw_home_01";
  static inline const std::string battleSceneMusic = "Music/pw_battle_01";
  static inline const std::string fontPath = "Font";

  // Components (and engine::Node, "any scene object") load as templates, everything else as the
  // asset type itself.
  template <class T>
  static constexpr bool IsTemplateType = std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::Node>;
  template <class T>
  using Loaded = std::conditional_t<IsTemplateType<T>, Prefab<T>, std::shared_ptr<T>>;

  template <class T>
  static Loaded<T> Load(std::string_view resPath) {
    return Load<T>(resPath, false, false);
  }
  // Null without a lookup when usePool is set or the path names "Assets"; `clear` is not used.
  template <class T>
  static Loaded<T> Load(std::string_view resPath, bool usePool, bool clear);
  template <class T>
  static Loaded<T> LoadTemplate(std::string_view assetPath) {
    return Load<T>(assetPath);
  }

  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view folderPath, std::string_view spirteName);
  static std::shared_ptr<engine::AudioClip> LoadAudio(std::string_view path);
  static std::shared_ptr<engine::AudioClip> LoadAudio(std::string_view audiosDir, std::string_view audioName);
  static std::shared_ptr<engine::AudioClip> LoadUIAudio(std::string_view audioName);
  static std::shared_ptr<engine::AudioClip> LoadBattleSceneAudio(std::string_view audioName);
  static std::shared_ptr<engine::AudioClip> LoadPetSceneAudio(int petId, std::string_view audioName);

  static std::string GetRoleTemplatePath(int roleId);
  static Prefab<RoleCtrl> LoadRoleTemplate(int roleId);
  static Prefab<RoleCtrl> LoadRoleTemplate(std::string_view path, bool log);

  static std::shared_ptr<engine::Sprite> LoadRoleIcon(int id);
  static std::shared_ptr<engine::Sprite> LoadRoleSkinIcon(int id);
  static std::shared_ptr<engine::Sprite> LoadSkillIcon(int id);
  static std::shared_ptr<engine::Sprite> LoadPropIcon(int id);
  static std::shared_ptr<engine::Sprite> LoadGoodsIcon(std::string_view id);
  static std::shared_ptr<engine::Sprite> LoadOtherIcon(std::string_view name);
  static std::shared_ptr<engine::Sprite> LoadRankIcon(int rank);
  static std::shared_ptr<engine::Sprite> LoadSquareIcon(int id);
  static std::shared_ptr<engine::Font> LoadFont(std::string_view languageType);

  // "{0:D2}": at least two digits, the sign in front (7 -> "07", 123 -> "123", -7 -> "-07").
  static std::string D2(int value);
  // The path without its file extension: every occurrence of the text from the file name's last
  // "." is removed (folders keep their dots).
  static std::string RemoveExtension(std::string_view path);

 private:
  // The template at the path when its root carries a component of `type` (any root when null).
  static std::shared_ptr<engine::Template> FindTemplate(const std::string& path, const engine::ComponentType* type);
  static void LogLoadFailed(const std::string& path);
};

template <class T>
ResourceManager::Loaded<T> ResourceManager::Load(std::string_view resPath, bool usePool, bool clear) {
  (void)clear;
  if (usePool || resPath.find("Assets") != std::string_view::npos) return {};
  const std::string path = RemoveExtension(resPath);
  if constexpr (IsTemplateType<T>) {
    const engine::ComponentType* type = nullptr;
    if constexpr (!std::is_same_v<T, engine::Node>) type = &T::StaticType();
    auto asset = FindTemplate(path, type);
    if (!asset) LogLoadFailed(path);
    return Prefab<T>(std::move(asset));
  } else {
    auto asset = engine::resources::Load<T>(path);
    if (!asset) LogLoadFailed(path);
    return asset;
  }
}
