/*
 * Converts between action values and their names by searching the enum's name table from the
 * front.
 */
#include "Common/ActionType.h"

std::string ActionTypeName(ActionType type) {
  for (const auto& e : EnumNamesOf(type))
    if (e.value == type) return std::string(e.name);
  // A value past the list, such as 29, comes back as "29", which ActionTypeFromName does not
  // accept.
  return std::to_string(static_cast<int>(type));
}

bool ActionTypeFromName(std::string_view name, ActionType& type) {
  for (const auto& e : EnumNamesOf(ActionType{}))
    if (e.name == name) {
      // Written only on a match, so a failed lookup leaves the caller's value as it was.
      type = e.value;
      return true;
    }
  return false;
}
