#include "UtilityShared/GameException.h"

#include "engine/base/StackTrace.h"

GameException::GameException(const std::string& message, std::string source, engine::stdc::SourceLocation where)
    : std::runtime_error(message),
      m_Source(std::move(source)),
      m_StackTrace(engine::CaptureStackTrace(1)),
      m_TargetSite(where.function_name()) {}
