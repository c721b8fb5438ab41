/*
 * Stores the input as a model file and imports it from there; a rejected file ends the run before
 * a world is made.
 */
#include "ModelImport.h"

#include "FuzzSupport.h"

#include "engine/core/World.h"
#include "engine/render/Model.h"

#include <string>

namespace fuzz {

void ImportModel(std::string_view fileName, std::span<const std::uint8_t> bytes) {
  const auto file = Write(std::filesystem::path("Resources/Models") / fileName, bytes);
  // "Fuzz.glb" is imported under the name "Models/Fuzz", without its extension.
  auto model = engine::Model::Import(file, "Models/" + file.stem().string());
  if (!model) return;
  engine::World world;
  model->Instantiate();
}

}  // namespace fuzz
