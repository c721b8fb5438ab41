/*
 * Turns a runtime type into a short printable name: the ABI demangles it, then the namespaces in
 * front of the class name are cut off.
 */
#include "UtilityShared/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string TypeName::Of(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> dem(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  &std::free);
  // A failed demangling leaves a null pointer, so the mangled name stands in.
  std::string name = status == 0 && dem ? dem.get() : type.name();
  // Namespaces end at the last "::" before any template arguments.
  const auto args = name.find('<');
  // With no '<', args is npos and the whole name is searched; "ns::Box<ns::Item>" becomes
  // "Box<ns::Item>".
  const auto scope = name.rfind("::", args);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}
