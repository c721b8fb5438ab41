#pragma once
// The kinds of entity a class declares through EntityTypeAttribute.
namespace EntityType {
inline constexpr int player = 0;
inline constexpr int child = 1;
inline constexpr int home = 2;
}  // namespace EntityType
