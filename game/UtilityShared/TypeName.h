#pragma once
// The short name of a class as logs print it ("BattleBuffDamage"): demangled, without namespaces.
#include <string>
#include <typeinfo>

class TypeName {
 public:
  static std::string Of(const std::type_info& type);
  // The dynamic class of `value`.
  template <class T>
  static std::string Of(const T& value) {
    return Of(typeid(value));
  }
};
