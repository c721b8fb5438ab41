// A binary glTF file.
#include "FuzzSupport.h"
#include "ModelImport.h"

// Writes each input over the same "Fuzz.glb" and imports it from there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ImportModel("Fuzz.glb", std::span(data, size));
  return 0;
}
