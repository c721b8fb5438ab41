/*
 * Joins the two controller kinds under one type, offering both sets of extensions and choosing the
 * importer from the file's own extension.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Order matters where the list is given to ResourceStore::Find: earlier entries win, so
// ".controller" beats ".overridecontroller" for files sharing a stem.
const std::vector<std::string>& RuntimeAnimatorController::Extensions() {
  static const std::vector<std::string> exts = [] {
    std::vector<std::string> all = AnimatorController::Extensions();
    const auto& overrides = AnimatorOverrideController::Extensions();
    all.insert(all.end(), overrides.begin(), overrides.end());
    return all;
  }();
  return exts;
}

std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Import(const std::filesystem::path& file,
                                                                             const std::string& path) {
  const auto& overrides = AnimatorOverrideController::Extensions();
  std::string ext = file.extension().string();
  // The listed extensions are lower case, so "Pet.OverrideController" must be lowered to match;
  // anything unmatched is imported as a plain controller.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::find(overrides.begin(), overrides.end(), ext) != overrides.end())
    return AnimatorOverrideController::Import(file, path);
  return AnimatorController::Import(file, path);
}

}  // namespace engine
