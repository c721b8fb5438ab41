#pragma once
// Paths named by file content or by a caller must stay inside the folder they belong to, with links
// resolved: a link that points outside is as foreign as an absolute path or a "..".
#include <filesystem>
#include <optional>

namespace engine {

// `path` (relative to `root`, or absolute) with every link resolved, when the result lies inside
// `root` (itself resolved); nullopt otherwise. The target need not exist yet: what does not exist
// is resolved lexically below the deepest part that does.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& path);

}  // namespace engine
