#pragma once
// The languages the game has tables and fonts for; the names are the file names of both.
#include <string_view>

enum class LanguageType { CN = 0, EN = 1, TC = 2 };

std::string_view LanguageTypeName(LanguageType type);
