// A glTF file (JSON, with its buffers as data URIs or files beside it).
#include "FuzzSupport.h"
#include "ModelImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ImportModel("Fuzz.gltf", std::span(data, size));
  return 0;
}
