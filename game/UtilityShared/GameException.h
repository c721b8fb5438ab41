#pragma once
// An exception that remembers where it was raised: the module (source), the raising function
// (target site) and the call stack at construction. Log sinks print these; plain std::exceptions
// carry only their message.
#include "engine/base/StdCompat.h"

#include <stdexcept>
#include <string>

class GameException : public std::runtime_error {
 public:
  explicit GameException(const std::string& message, std::string source = "petrun",
                         engine::stdc::SourceLocation where = engine::stdc::SourceLocation::current());

  const std::string& Source() const { return m_Source; }
  const std::string& StackTrace() const { return m_StackTrace; }
  const std::string& TargetSite() const { return m_TargetSite; }

 private:
  std::string m_Source;
  std::string m_StackTrace;
  std::string m_TargetSite;
};
