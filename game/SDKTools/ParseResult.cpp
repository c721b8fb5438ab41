/*
 * Reads a code and an optional error text from JSON, giving nullopt when the code is unusable.
 */
#include "SDKTools/ParseResult.h"

#include "engine/core/JsonText.h"

std::optional<ParseResult> ParseResult::FromJson(std::string_view text) {
  std::string error;
  const nlohmann::json j = engine::TryParseJson(text, error);
  if (!j.is_object()) return std::nullopt;
  auto code = j.find("code");
  // The number must be written as an integer: 1.0 and "1" are both refused.
  if (code == j.end() || !(code->is_number_integer() || code->is_number_unsigned())) return std::nullopt;
  auto value = engine::JsonNumber<int>(*code);
  if (!value) return std::nullopt;
  ParseResult result;
  result.code = *value;
  if (auto err = j.find("err"); err != j.end() && err->is_string()) result.err = err->get<std::string>();
  return result;
}
