/*
 * Gives each language its short name; values outside the enum give "EN".
 */
#include "Common/LanguageType.h"

std::string_view LanguageTypeName(LanguageType type) {
  switch (type) {
    case LanguageType::CN: return "CN";
    case LanguageType::TC: return "TC";
    case LanguageType::EN: break;
  }
  return "EN";
}
