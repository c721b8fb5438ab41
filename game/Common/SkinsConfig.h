#pragma once
// Authoring side of the skin table: the skins as asset references, and where the table they
// become is written. The game itself only reads the table.
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

struct SkinConfig {
  int roleId = 0;
  int skinIndex = 0;
  std::shared_ptr<engine::Template> skinModel;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Texture2D> tex;
  std::shared_ptr<engine::AnimatorOverrideController> animatorController;

  static void Reflect(engine::Fields<SkinConfig>& f);
};

class SkinsConfig : public engine::Component {
  ENGINE_COMPONENT(SkinsConfig, engine::Component)
 public:
  std::vector<SkinConfig> skinConfigs;

  // The application data path + "/Resources/Data/SkinProvidersData.bytes".
  static std::string filePath();
};
