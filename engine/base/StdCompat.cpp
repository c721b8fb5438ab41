#include "engine/base/StdCompat.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>

namespace engine::stdc {

namespace {

// fmt writes the shortest digits but switches to an exponent at its own thresholds; std::to_chars
// takes whichever of the two notations is shorter. Rebuild both from fmt's digits and choose so.
template <class F>
std::string ShorterNotation(F value) {
  const std::string text = fmt::format("{}", value);
  if (text.find_first_of("in") != std::string::npos) return text;  // inf, nan
  const bool negative = !text.empty() && text[0] == '-';
  const std::string body = text.substr(negative ? 1 : 0);
  const auto e = body.find('e');
  const std::string mantissa = body.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(body.c_str() + e + 1);

  std::string digits;
  int point = -1;
  for (char c : mantissa) {
    if (c == '.')
      point = static_cast<int>(digits.size());
    else
      digits += c;
  }
  if (point < 0) point = static_cast<int>(digits.size());
  const auto lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return negative ? "-0" : "0";
  digits.erase(0, lead);
  point -= static_cast<int>(lead);
  digits.erase(digits.find_last_not_of('0') + 1);

  // The number is 0.<digits> times ten to the power `place`.
  const int place = point + exponent;
  const int n = static_cast<int>(digits.size());
  std::string fixed;
  if (place <= 0)
    fixed = "0." + std::string(-place, '0') + digits;
  else if (place >= n)
    // Past the shortest digits a whole number reads in its exact digits, as to_chars writes it.
    fixed = fmt::format("{:.0f}", value < 0 ? -value : value);
  else
    fixed = digits.substr(0, place) + "." + digits.substr(place);

  const int scale = place - 1;
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  scientific += fmt::format("e{}{:02}", scale < 0 ? '-' : '+', scale < 0 ? -scale : scale);

  return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestText(float value) { return ShorterNotation(value); }
std::string ShortestText(double value) { return ShorterNotation(value); }

std::optional<double> ParseDouble(std::string_view text) {
  // strtod also takes leading blanks, a plus sign and hexadecimal, which a number here never is.
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+' ||
      text.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

}  // namespace engine::stdc
