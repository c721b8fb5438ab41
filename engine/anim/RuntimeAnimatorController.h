#pragma once
// What an animator plays: an AnimatorController (".controller"), or an AnimatorOverrideController
// (".overridecontroller") that plays another controller's graph with some clips replaced. A field
// or load of this type accepts either file.
#include "engine/assets/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public Asset {
 public:
  static const std::vector<std::string>& Extensions();
  // Imports the file as the type its extension names.
  static std::shared_ptr<RuntimeAnimatorController> Import(const std::filesystem::path& file, const std::string& path);

  // The states, parameters and transitions played.
  virtual const AnimatorController& graph() const = 0;
  // The clip played where the graph names `clip` (which may be null).
  virtual std::shared_ptr<AnimationClip> ClipFor(const std::shared_ptr<AnimationClip>& clip) const = 0;
};

}  // namespace engine
