#pragma once
// A controller's graph with some of its clips replaced (a skin's own animations, say).
//
// JSON (an ".overridecontroller" file):
//   { "controller": "Anim/Pet/Pet",
//     "clips": { "Run": "Anim/Skin2/Run", "Idle": { ...an inline clip... } } }
// Keys are the names of the base controller's clips.
#include "engine/anim/RuntimeAnimatorController.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<AnimatorOverrideController> Import(const std::filesystem::path& file, const std::string& path);
  // Null (after an error line naming `source`) when the text is not an override or its base
  // controller cannot be loaded.
  static std::shared_ptr<AnimatorOverrideController> Parse(std::string_view text, const std::string& source);

  const std::shared_ptr<AnimatorController>& baseController() const { return m_base; }

  const AnimatorController& graph() const override;
  std::shared_ptr<AnimationClip> ClipFor(const std::shared_ptr<AnimationClip>& clip) const override;

 private:
  std::shared_ptr<AnimatorController> m_base;
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> m_clips;  // by original clip name
};

}  // namespace engine
