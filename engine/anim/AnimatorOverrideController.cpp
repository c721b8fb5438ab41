/*
 * Builds an override by loading its base controller and collecting replacement clips under the
 * names of the clips they stand in for. The base's graph is passed on untouched and ClipFor swaps
 * a clip only when asked, so other holders of the same base see no change. Parse must set the base
 * before handing the object out, because graph() dereferences it without a test.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Compares clip names, not state names or resource paths; states without a clip are passed over.
bool BaseUsesClip(const AnimatorController& base, const std::string& name) {
  for (const auto& layer : base.layers())
    for (const auto& state : layer.states)
      if (state.clip && state.clip->name() == name) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& AnimatorOverrideController::Extensions() {
  static const std::vector<std::string> exts = {".overridecontroller"};
  return exts;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Import(const std::filesystem::path& file,
                                                                               const std::string& path) {
  return animjson::ImportText<AnimatorOverrideController>(file, path);
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Parse(std::string_view text,
                                                                              const std::string& source) {
  std::string label = "animator override '" + source + "'";
  auto json = animjson::ParseObject(text, label);
  if (!json) return nullptr;
  // The return type is spelled out because nullptr and result would otherwise deduce two different
  // types.
  return animjson::Guarded(label, [&]() -> std::shared_ptr<AnimatorOverrideController> {
    std::string basePath = json->value("controller", "");
    auto base = resources::Load<AnimatorController>(basePath);
    if (!base) {
      log::Error(label + " has a base controller '" + basePath + "' that was not found");
      return nullptr;
    }
    auto result = std::make_shared<AnimatorOverrideController>();
    result->m_base = base;
    if (auto clips = json->find("clips"); clips != json->end())
      for (auto it = clips->begin(); it != clips->end(); ++it) {
        const std::string where = label + ", clip '" + it.key() + "'";
        if (!BaseUsesClip(*base, it.key())) {
          log::Error(where + " replaces nothing: the base controller has no clip of that name");
          continue;
        }
        std::shared_ptr<AnimationClip> clip;
        if (it->is_string()) {
          clip = resources::Load<AnimationClip>(it->get<std::string>());
          if (!clip) log::Error(where + " names a clip '" + it->get<std::string>() + "' that was not found");
        } else {
          clip = AnimationClip::FromJson(*it, where, it.key());
        }
        // A replacement that could not be loaded is not stored, so ClipFor falls back to the
        // base's own clip instead of giving null.
        if (clip) result->m_clips[it.key()] = std::move(clip);
      }
    return result;
  });
}

const AnimatorController& AnimatorOverrideController::graph() const { return *m_base; }

// With only "Run" in the map, a clip named Run gives its replacement and one named Idle comes back
// unchanged. States whose clips share a name are replaced together.
std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipFor(const std::shared_ptr<AnimationClip>& clip) const {
  if (!clip) return clip;
  auto it = m_clips.find(clip->name());
  return it == m_clips.end() ? clip : it->second;
}

}  // namespace engine
