#pragma once
// The text form of a value as logs and formatters print it: strings as they are, floats in the
// shortest form that reads back to the same value (2.5, 100, 37.5), bools as True/False,
// null pointers as "null", and anything with ToString() or operator<< through that.
#include "engine/base/StdCompat.h"

#include <concepts>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace str {

inline constexpr std::string_view kNull = "null";

template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
  os << v;
};

template <std::floating_point F>
std::string Float(F v) {
  return engine::stdc::ShortestText(v);
}

template <class T>
std::string Of(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<D, std::string_view>) {
    return std::string(v);
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return v ? std::string(v) : std::string(kNull);
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return std::string(kNull);
  } else if constexpr (std::is_same_v<D, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<D>) {
    return Float(v);
  } else if constexpr (std::is_integral_v<D>) {
    return std::to_string(v);
  } else if constexpr (std::is_enum_v<D>) {
    return std::to_string(static_cast<std::underlying_type_t<D>>(v));
  } else if constexpr (HasToString<D>) {
    return v.ToString();
  } else if constexpr (requires {
                         v == nullptr;
                         *v;
                       }) {
    // pointers, smart pointers and weak references: the pointee's text, or null
    if (v == nullptr) return std::string(kNull);
    return Of(*v);
  } else if constexpr (requires {
                         v.has_value();
                         *v;
                       }) {
    return v.has_value() ? Of(*v) : std::string(kNull);
  } else if constexpr (Streamable<D>) {
    std::ostringstream os;
    os << v;
    return os.str();
  } else {
    static_assert(sizeof(D) == 0, "no text form for this type");
  }
}

// Array literals of characters ("abc") arrive here.
template <std::size_t N>
std::string Of(const char (&v)[N]) {
  return std::string(v);
}

// The text without the white space at its start and end.
inline std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\f\v";
  auto first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

}  // namespace str
