#pragma once
// The one logging entry of the game. Only the error level and the exception sink print; the
// informational levels accept their message and do nothing.
#include "UtilityShared/StringOf.h"

#include <exception>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GameDebug {
 public:
  template <class T>
  static void Log(const T&, std::string_view battleId = {}) {
    (void)battleId;
  }
  template <class T>
  static void LogNotes(const T&) {}
  template <class T>
  static void LogShowy(const T&, std::string_view battleId = {}) {
    (void)battleId;
  }
  // Written to the platform's error log; the tag is not written.
  template <class T>
  static void LogError(const T& log, std::string_view battleId = {}) {
    (void)battleId;
    WriteError(str::Of(log));
  }
  // The exception's message, a line break and its stack trace (when it carries one).
  static void LogException(const std::exception& e);

  // "[a, b, c, ]": every element followed by the separator ("\n" with newline, else ", ").
  template <class Range>
  static std::string GetArrStr(const Range& arr, bool newline = false) {
    std::string out = "[";
    const char* sep = newline ? "\n" : ", ";
    for (const auto& e : arr) {
      out += str::Of(e);
      out += sep;
    }
    out += "]";
    return out;
  }
  template <class T>
  static std::string GetListStr(const std::vector<T>& arr, bool newline = false) {
    return GetArrStr(arr, newline);
  }
  // "[k:v]" for every entry, each followed by "\n" with newline, else by ",".
  template <class Map>
  static std::string GetDictStr(const Map& arr, bool newline = false) {
    std::string out;
    for (const auto& [k, v] : arr) {
      out += "[" + str::Of(k) + ":" + str::Of(v) + "]";
      out += newline ? "\n" : ",";
    }
    return out;
  }
  // A float table row by row: each value followed by ",", each row by "\n".
  static std::string GetArrStr(const std::vector<std::vector<float>>& arr);

 private:
  static void WriteError(const std::string& text);
};
