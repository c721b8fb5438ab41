// A material file, then every property it set read back by the kind it holds.
#include "FuzzSupport.h"

#include "engine/render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::Write("Resources/Fuzz.mat", std::span(data, size));
  auto material = engine::Material::Import(file, "Fuzz");
  if (!material) return 0;
  for (const auto& p : material->properties()) {
    (void)engine::Material::PropertyName(p.id);
    (void)material->GetColor(p.id);
    (void)material->GetFloat(p.id);
    (void)material->GetVector(p.id);
    (void)material->GetTexturePath(p.id);
  }
  return 0;
}
