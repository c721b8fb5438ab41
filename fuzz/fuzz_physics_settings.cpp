// The project's physics settings file, read the way the engine reads it at start-up.
#include "FuzzSupport.h"

#include "engine/physics/PhysicsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Write("ProjectSettings/Physics.json", std::span(data, size));
  engine::PhysicsSettings::Reload();
  const auto& settings = engine::PhysicsSettings::Get();
  for (int layer = 0; layer < engine::PhysicsSettings::kLayerCount; ++layer)
    (void)engine::LayerMask::NameToLayer(settings.layerName(layer));
  return 0;
}
