/*
 * Registers the authored skin list and its row fields for reflection, and builds the path of the
 * table file from the application's data path.
 */
#include "Common/SkinsConfig.h"

#include "engine/base/Paths.h"
#include "engine/core/ReflectionJson.h"

// These keys hold asset references and differ from the table's: "skinModel" here, "skinModelPath"
// in SkinConfigDataCollection::Parse.
void SkinConfig::Reflect(engine::Fields<SkinConfig>& f) {
  f("roleId", &SkinConfig::roleId)("skinIndex", &SkinConfig::skinIndex)("skinModel", &SkinConfig::skinModel)(
      "material", &SkinConfig::material)("tex", &SkinConfig::tex)("animatorController",
                                                                  &SkinConfig::animatorController);
}

ENGINE_REGISTER_COMPONENT(SkinsConfig) { f("skinConfigs", &SkinsConfig::skinConfigs); }

std::string SkinsConfig::filePath() {
  return engine::paths::DataPath().string() + "/Resources/Data/SkinProvidersData.bytes";
}
