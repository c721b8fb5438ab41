#pragma once
// Component types and reflection, the part class declarations need. Each component class declares
// ENGINE_COMPONENT in its body; its .cpp includes engine/core/ReflectionJson.h and lists the
// fields once, one a line: ENGINE_FIELD where the key is the member's own name, the key spelled
// out where it differs (saved files and templates use it as written):
//
//   ENGINE_REGISTER_COMPONENT(Mover) {
//     ENGINE_FIELD(speed);
//     f("target", &Mover::m_Target);
//   }
//
// The short name templates use is the class name ("Mover") unless one is given:
// ENGINE_REGISTER_COMPONENT(Mover, "BenchMover"). An enum used as a field names its values next
// to its declaration, so templates can spell them out:
//
//   enum class FogMode { Exponential = 2, ExponentialSquared = 3 };
//   ENGINE_ENUM_NAMES(FogMode, Exponential, ExponentialSquared)
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class ReadContext;
class WriteContext;
class CloneContext;
struct FieldInfo;
template <class Owner>
class Fields;
using Json = nlohmann::json;

// ---- component types -----------------------------------------------------------------------

class ComponentType {
 public:
  const std::string& name() const { return m_name; }
  const ComponentType* base() const { return m_base; }
  std::type_index cppType() const { return m_cppType; }
  bool abstract() const { return !m_create; }
  // Fields of this class only (base classes hold theirs).
  const std::vector<FieldInfo>& ownFields() const { return m_fields; }
  bool IsA(const ComponentType& other) const;

  std::shared_ptr<Component> Create() const { return m_create ? m_create() : nullptr; }
  // Base-class fields first.
  void Load(Component& c, const Json& j, ReadContext& ctx) const;
  Json Save(const Component& c, const WriteContext& ctx) const;
  void Clone(Component& dst, const Component& src, const CloneContext& ctx) const;

  static const ComponentType* Find(std::string_view shortName);

  // Defined with the field machinery (ReflectionJson.h), where ENGINE_REGISTER_COMPONENT expands.
  template <class C>
  static const ComponentType* Register(const char* shortName, const ComponentType* base, void (*describe)(Fields<C>&));

 private:
  ComponentType(std::string name, const ComponentType* base, std::type_index t);
  static void Add(const ComponentType* t);

  std::string m_name;
  const ComponentType* m_base;
  std::type_index m_cppType;
  std::shared_ptr<Component> (*m_create)() = nullptr;
  void* (*m_cast)(Component*) = nullptr;
  const void* (*m_ccast)(const Component*) = nullptr;
  std::vector<FieldInfo> m_fields;
};

namespace detail {
template <class B>
const ComponentType* BaseTypeOf() {
  if constexpr (requires { B::StaticType(); })
    return &B::StaticType();
  else
    return nullptr;
}
}  // namespace detail

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// In the class body (it leaves the access at private:).
#define ENGINE_COMPONENT(Class, BaseClass)                                      \
 public:                                                                        \
  using Base = BaseClass;                                                       \
  static const ::engine::ComponentType& StaticType();                           \
  const ::engine::ComponentType& type() const override { return StaticType(); } \
  static void DescribeFields(::engine::Fields<Class>& f);                       \
                                                                                \
 private:

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// At namespace scope after the enum (after the class, for an enum declared inside one); found by
// argument-dependent lookup.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                                  \
  [[maybe_unused]] inline std::span<const ::engine::EnumName<Enum>> EnumNamesOf(Enum) {                               \
    static constexpr ::engine::EnumName<Enum> names[] = {ENGINE_FOR_EACH(ENGINE_ENUM_NAME_ENTRY, Enum, __VA_ARGS__)}; \
    return names;                                                                                                     \
  }
#define ENGINE_ENUM_NAME_ENTRY(Enum, value) {Enum::value, #value},

// ENGINE_FOR_EACH(m, a, x, y, ...) is m(a, x) m(a, y) ... for up to 64 items: each rescan that
// ENGINE_EXPAND makes takes one step.
#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__
#define ENGINE_FOR_EACH(macro, arg, ...) __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_STEP(macro, arg, __VA_ARGS__)))
#define ENGINE_FOR_EACH_STEP(macro, arg, first, ...) \
  macro(arg, first) __VA_OPT__(ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(macro, arg, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_STEP

}  // namespace engine
