/*
 * Turns ids and names into store paths and fetches the assets behind them. The sprite, audio and
 * font loaders build a path and end either in Load, which logs a general failure line, or in
 * LoadSprite and LoadAudio, which look up through the silent Find helper and word their own
 * message. Role templates take a further step: their JSON is searched for the required component
 * before they are wrapped in a Prefab. The class keeps no state of its own, so calls can come in
 * any order.
 */
#include "Common/ResourceManager.h"

#include "Common/RoleCtrl.h"
#include "UtilityShared/GameDebug.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

#include <string>

namespace {

// Where the file name's extension starts; npos without one (folders keep their dots).
std::size_t ExtensionAt(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: in "v1.2/icon" the dot is at 2 and the slash
  // at 4, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string_view::npos;
  return dot;
}

// The path with the file name's extension taken off.
std::string WithoutFileExtension(std::string_view path) { return std::string(path.substr(0, ExtensionAt(path))); }

// The store's lookup alone, without the manager's messages.
template <class T>
std::shared_ptr<T> Find(const std::string& path) {
  return engine::resources::Load<T>(ResourceManager::RemoveExtension(path));
}

// A template's root node: the tree itself, or a scene's first root.
const engine::Json* RootOf(const engine::Template& t) {
  const engine::Json& json = t.json();
  if (!t.isScene()) return &json;
  const engine::Json& roots = json["roots"];
  // A scene with an empty root list yields null, which CarriesComponent treats as carrying
  // nothing.
  return roots.is_array() && !roots.empty() ? &roots.front() : nullptr;
}

// Works on the template's JSON, so the check needs no instance. Only the root's own component list
// counts; a matching component on a child is not seen.
bool CarriesComponent(const engine::Template& t, const engine::ComponentType& type) {
  const engine::Json* root = RootOf(t);
  if (!root || !root->is_object()) return false;
  auto components = root->find("components");
  if (components == root->end() || !components->is_array()) return false;
  for (const engine::Json& c : *components) {
    if (!c.is_object()) continue;
    auto name = c.find("type");
    if (name == c.end() || !name->is_string()) continue;
    const engine::ComponentType* found = engine::ComponentType::Find(name->get<std::string>());
    // IsA lets a component derived from the requested type match; a name without a registered type
    // is passed over.
    if (found && found->IsA(type)) return true;
  }
  return false;
}

}  // namespace

std::string ResourceManager::D2(int value) {
  const long long v = value;  // INT_MIN has no positive int
  std::string digits = std::to_string(v < 0 ? -v : v);
  // Pads before the sign is added, so -7 goes from "7" to "07" to "-07".
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

std::string ResourceManager::RemoveExtension(std::string_view path) {
  std::string out(path);
  const std::size_t dot = ExtensionAt(out);
  if (dot == std::string::npos) return out;
  const std::string extension = out.substr(dot);
  // The search resumes where the last piece was cut. "ui.png/a.png" has the extension ".png",
  // becomes "ui/a.png" and then "ui/a".
  for (std::size_t at = out.find(extension); at != std::string::npos; at = out.find(extension, at))
    out.erase(at, extension.size());
  return out;
}

// Silent on failure, so that each caller decides whether and how to log. A template lacking the
// component gives null just like a missing one.
std::shared_ptr<engine::Template> ResourceManager::FindTemplate(const std::string& path,
                                                                const engine::ComponentType* type) {
  auto asset = engine::resources::Load<engine::Template>(path);
  if (!asset || (type && !CarriesComponent(*asset, *type))) return nullptr;
  return asset;
}

void ResourceManager::LogLoadFailed(const std::string& path) { GameDebug::LogError("Load failed  filePath: " + path); }

std::shared_ptr<engine::Sprite> ResourceManager::LoadSprite(std::string_view folderPath, std::string_view spirteName) {
  std::string path = std::string(folderPath) + "/" + std::string(spirteName);
  // Cutting first makes "07" and "07.png" both end as "07.png", the name shown in the error line.
  path = WithoutFileExtension(path) + ".png";
  auto sprite = Find<engine::Sprite>(path);
  if (!sprite) GameDebug::LogError("LoadSprite failed! path:" + path);
  return sprite;
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadAudio(std::string_view path) {
  // Cut first so that "hit.wav" is not tried as "hit.wav.wav".
  const std::string base = WithoutFileExtension(path);
  // The store ignores extensions, so the three names find the same clip; they stay for the message.
  for (const char* extension : {".wav", ".wma"})
    if (auto clip = Find<engine::AudioClip>(base + extension)) return clip;
  const std::string last = base + ".mp3";
  auto clip = Find<engine::AudioClip>(last);
  if (!clip) GameDebug::LogError("LoadAudio failed! path:" + last);
  return clip;
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadAudio(std::string_view audiosDir, std::string_view audioName) {
  return LoadAudio(std::string(audiosDir) + "/" + std::string(audioName));
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadUIAudio(std::string_view audioName) {
  return LoadAudio(uiSoundPath, audioName);
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadBattleSceneAudio(std::string_view audioName) {
  return LoadAudio(battleSceneSoundPath, audioName);
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadPetSceneAudio(int petId, std::string_view audioName) {
  // Pet 7 with "hit" gives "Roles/07/Sound/hit".
  return LoadAudio(rolesTemplatesPath + "/" + D2(petId) + "/Sound/" + std::string(audioName));
}

std::string ResourceManager::GetRoleTemplatePath(int roleId) {
  // The padded id names both the folder and the template in it: role 7 is "Roles/07/07".
  const std::string nn = D2(roleId);
  return rolesTemplatesPath + "/" + nn + "/" + nn;
}

Prefab<RoleCtrl> ResourceManager::LoadRoleTemplate(int roleId) {
  // Logging is off here, so a missing role shows only as an empty Prefab, which the caller has to
  // test.
  return LoadRoleTemplate(GetRoleTemplatePath(roleId), false);
}

Prefab<RoleCtrl> ResourceManager::LoadRoleTemplate(std::string_view path, bool log) {
  // A template counts only when its root carries a RoleCtrl; otherwise the Prefab is empty and its
  // Instantiate returns null.
  auto asset = FindTemplate(RemoveExtension(path), &RoleCtrl::StaticType());
  if (!asset && log) GameDebug::LogError("LoadRoleTemplate failed! path:" + std::string(path));
  return Prefab<RoleCtrl>(std::move(asset));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadRoleIcon(int id) { return LoadSprite("Icons/PetIcons", D2(id)); }

std::shared_ptr<engine::Sprite> ResourceManager::LoadRoleSkinIcon(int id) {
  return LoadSprite("Icons/SkinIcons", D2(id));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadSkillIcon(int id) {
  // Goes through Load rather than LoadSprite, so a failure is logged with the path without
  // extension.
  return Load<engine::Sprite>("Shared/UI/Sprites/Icons/SkillIcons/" + D2(id));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadPropIcon(int id) {
  // Prop ids are not padded, unlike skill and square icons: 7 gives "img_prop_7".
  return Load<engine::Sprite>("Icons/PropIcons/img_prop_" + std::to_string(id));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadGoodsIcon(std::string_view id) {
  return Load<engine::Sprite>("Icons/GoodsIcons/img_goods_" + std::string(id));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadOtherIcon(std::string_view name) {
  return Load<engine::Sprite>("Shared/UI/Sprites/OtherIcon/" + std::string(name));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadRankIcon(int rank) {
  return Load<engine::Sprite>("Shared/UI/Sprites/RankIcons/img_rank_icon" + std::to_string(rank));
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadSquareIcon(int id) {
  return Load<engine::Sprite>("Icons/SquareIcons/" + D2(id));
}

std::shared_ptr<engine::Font> ResourceManager::LoadFont(std::string_view languageType) {
  return Load<engine::Font>(fontPath + "/" + std::string(languageType));
}
