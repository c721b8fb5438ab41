#include "engine/base/SafePath.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> ResolveInside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec || base.empty()) return std::nullopt;
  const fs::path resolved = fs::weakly_canonical(path.is_absolute() ? path : base / path, ec);
  if (ec) return std::nullopt;
  // Component-wise prefix test: "/a/bc" is not inside "/a/b".
  auto r = resolved.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++r) {
    if (b->empty()) continue;  // a trailing separator on the root
    if (r == resolved.end() || *r != *b) return std::nullopt;
  }
  return resolved;
}

}  // namespace engine
