// Template text through parsing, building (fields, references, creation hooks), cloning, the debug
// dump and two frames, against the real resource store so asset references can resolve.
#include "FuzzSupport.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool rooted = [] {
    engine::resources::SetRoot(std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets" / "Resources");
    return true;
  }();
  (void)rooted;
  auto tmpl = engine::Template::Parse(fuzz::Text(data, size), "fuzz");
  if (!tmpl) return 0;
  engine::World world;
  if (tmpl->isScene()) {
    engine::InstantiateScene(*tmpl, world);
  } else if (engine::Node* root = engine::Instantiate(*tmpl)) {
    engine::Instantiate(*root);
    (void)engine::ToJson(*root).dump();
  }
  world.RunFrames(2);
  return 0;
}
