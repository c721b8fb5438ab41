#pragma once
// A native answer: 0 is success, anything else a failure described by `err`.
#include <optional>
#include <string>
#include <string_view>

class ParseResult {
 public:
  int code = 0;
  std::string err;

  // Reads {"code": int, "err": string}; nullopt for text of another shape.
  static std::optional<ParseResult> FromJson(std::string_view text);
};
