/*
 * Builds one error line from the exception being handled, rethrowing it locally to get at its
 * text.
 */
#include "engine/core/Guarded.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <exception>
#include <string>

namespace engine {

void ReportFailure(const Component* c, std::string_view hook) noexcept {
  std::string what = "unknown exception";
  // Null outside a catch block; the default text then stays, as it does for types not derived from
  // std::exception.
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      what = ex.what();
    } catch (...) {
    }
  }
  std::string line(hook);
  if (c) line += " of " + c->type().name() + " on '" + (c->node() ? c->node()->Path() : std::string("?")) + "'";
  log::Error(line + " failed: " + what);
}

}  // namespace engine
