/*
 * Formats exceptions and float tables as text and passes error lines to the engine log.
 */
#include "UtilityShared/GameDebug.h"

#include "UtilityShared/GameException.h"
#include "engine/base/Log.h"

void GameDebug::WriteError(const std::string& text) { engine::log::Write(engine::LogLevel::Error, text); }

void GameDebug::LogException(const std::exception& e) {
  std::string trace;
  // The cast gives null for other exceptions, leaving the trace empty after the line break.
  if (auto* ge = dynamic_cast<const GameException*>(&e)) trace = ge->StackTrace();
  LogError(std::string(e.what()) + "\n" + trace);
}

std::string GameDebug::GetArrStr(const std::vector<std::vector<float>>& arr) {
  std::string out;
  for (const auto& row : arr) {
    for (float v : row) out += str::Float(v) + ",";
    out += "\n";
  }
  return out;
}
