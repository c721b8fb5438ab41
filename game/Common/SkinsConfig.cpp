/*
 * Registers the authored skin rows for reflection, each row through SkinConfig::Reflect, and
 * builds the table's path from the data path on every call.
 */
#include "Common/SkinsConfig.h"

#include "engine/base/Paths.h"
#include "engine/core/ReflectionJson.h"

void SkinConfig::Reflect(engine::Fields<SkinConfig>& f) {
  ENGINE_FIELD(roleId);
  ENGINE_FIELD(skinIndex);
  ENGINE_FIELD(skinModel);
  ENGINE_FIELD(material);
  ENGINE_FIELD(tex);
  ENGINE_FIELD(animatorController);
}

ENGINE_REGISTER_COMPONENT(SkinsConfig) { ENGINE_FIELD(skinConfigs); }

std::string SkinsConfig::filePath() {
  return engine::paths::DataPath().string() + "/Resources/Data/SkinProvidersData.bytes";
}
