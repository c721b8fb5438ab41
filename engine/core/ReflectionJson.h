#pragma once
// Field reflection: how each kind of field is read from a template, written back and cloned, and
// the registration of component classes (see Reflection.h). For .cpp files: it brings the whole
// JSON library with it.
// Field kinds: numbers, bool, strings, enums (JSON: a value's name; an integer is read too),
// vectors, quaternions (JSON: Euler degrees [x,y,z] or [x,y,z,w]), colours, std::vector of any
// kind, Ref<Node> and Ref<component> (JSON: a path of names from the template root, "." for the
// root itself), std::shared_ptr<asset> (JSON: a resource path) and plain structs that declare
// `static void Reflect(engine::Fields<S>&)`. Colours: [r, g, b], [r, g, b, a] or "#RRGGBB(AA)".
// Curves: an array of keys { "time", "value", "inTangent", "outTangent" } (tangents optional,
// null for a step). The field list drives template loading, cloning (with references remapped)
// and debug dumps.
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class Asset;

// ---- contexts ------------------------------------------------------------------------------

class ReadContext {
 public:
  ReadContext(Node* root, std::string source) : m_root(root), m_source(std::move(source)) {}
  Node* root() const { return m_root; }
  // A node by path from the root; logs and returns null when there is none.
  Node* ResolveNode(const std::string& path);
  std::shared_ptr<Asset> LoadAsset(const std::string& path,
                                   const std::function<std::shared_ptr<Asset>(const std::string&)>& load);
  void Error(const std::string& message);
  // What is being read, for messages ("Root/Child: Mover.speed"); spelled out only when one is logged.
  void SetWhere(std::function<std::string()> where) { m_where = std::move(where); }

 private:
  Node* m_root;
  std::string m_source;
  std::function<std::string()> m_where;
};

class WriteContext {
 public:
  explicit WriteContext(const Node* root) : m_root(root) {}
  // The path from the root ("." for the root); empty when the node is outside the tree.
  std::string PathOf(const Node* node) const;

 private:
  const Node* m_root;
};

class CloneContext {
 public:
  void Map(const Object* original, Object* copy) { m_map[original] = copy; }
  // The copy of an object inside the cloned tree, or the object itself when it lies outside.
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    auto it = m_map.find(static_cast<const Object*>(original));
    return it == m_map.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> m_map;
};

// ---- field descriptions --------------------------------------------------------------------

struct FieldInfo {
  std::string name;
  std::function<void(void*, const Json&, ReadContext&)> load;
  std::function<Json(const void*, const WriteContext&)> save;
  std::function<void(void*, const void*, const CloneContext&)> clone;
};

template <class T, class Enable = void>
struct FieldTraits;

template <class Owner>
class Fields {
 public:
  template <class T>
  Fields& operator()(std::string name, T Owner::*member) {
    m_list.push_back(FieldInfo{std::move(name),
                               [member](void* o, const Json& j, ReadContext& c) {
                                 FieldTraits<T>::Load(static_cast<Owner*>(o)->*member, j, c);
                               },
                               [member](const void* o, const WriteContext& c) {
                                 return FieldTraits<T>::Save(static_cast<const Owner*>(o)->*member, c);
                               },
                               [member](void* d, const void* s, const CloneContext& c) {
                                 FieldTraits<T>::Clone(static_cast<Owner*>(d)->*member,
                                                       static_cast<const Owner*>(s)->*member, c);
                               }});
    return *this;
  }
  std::vector<FieldInfo>& list() { return m_list; }

 private:
  std::vector<FieldInfo> m_list;
};

template <class T>
concept ReflectedStruct = requires(Fields<T>& f) {
  T::Reflect(f);
};

// Loads/saves/clones every field of a list over an object.
void LoadFields(const std::vector<FieldInfo>& fields, void* obj, const Json& j, ReadContext& ctx, bool warnUnknown);
Json SaveFields(const std::vector<FieldInfo>& fields, const void* obj, const WriteContext& ctx);
void CloneFields(const std::vector<FieldInfo>& fields, void* dst, const void* src, const CloneContext& ctx);

template <class T>
const std::vector<FieldInfo>& StructFields() {
  static const std::vector<FieldInfo> list = [] {
    Fields<T> f;
    T::Reflect(f);
    return std::move(f.list());
  }();
  return list;
}

// ---- registration --------------------------------------------------------------------------

template <class C>
const ComponentType* ComponentType::Register(const char* shortName, const ComponentType* base,
                                             void (*describe)(Fields<C>&)) {
  auto* t = new ComponentType(shortName, base, typeid(C));
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
    t->m_create = []() -> std::shared_ptr<Component> { return MakeComponent<C>(); };
  t->m_cast = [](Component* c) -> void* { return static_cast<C*>(c); };
  t->m_ccast = [](const Component* c) -> const void* { return static_cast<const C*>(c); };
  Fields<C> f;
  describe(f);
  t->m_fields = std::move(f.list());
  Add(t);
  return t;
}

namespace detail {
constexpr const char* ShortName(const char* className, const char* given = nullptr) {
  return given ? given : className;
}
}  // namespace detail

// In the .cpp, in the class's namespace, followed by the body of the field list (the builder is f).
// The short name, when given, follows the class: ENGINE_REGISTER_COMPONENT(Mover, "BenchMover").
#define ENGINE_REGISTER_COMPONENT(Class, ...)                                                                          \
  const ::engine::ComponentType& Class::StaticType() {                                                                 \
    static const ::engine::ComponentType* t =                                                                          \
        ::engine::ComponentType::Register<Class>(::engine::detail::ShortName(#Class __VA_OPT__(, ) __VA_ARGS__),       \
                                                 ::engine::detail::BaseTypeOf<Class::Base>(), &Class::DescribeFields); \
    return *t;                                                                                                         \
  }                                                                                                                    \
  [[maybe_unused]] static const ::engine::ComponentType& ENGINE_CONCAT(s_registered_, __COUNTER__) =                   \
      Class::StaticType();                                                                                             \
  void Class::DescribeFields([[maybe_unused]] ::engine::Fields<Class>& f)

// ---- traits ----------------------------------------------------------------------------------

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Load(T& v, const Json& j, ReadContext& c) {
    if (auto n = JsonNumber<T>(j))
      v = *n;
    else
      c.Error(j.is_number() ? "number out of range" : "expected a number");
  }
  static Json Save(const T& v, const WriteContext&) { return v; }
  static void Clone(T& d, const T& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<bool> {
  static void Load(bool& v, const Json& j, ReadContext& c) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<std::int64_t>() != 0;
    else
      c.Error("expected true or false");
  }
  static Json Save(const bool& v, const WriteContext&) { return v; }
  static void Clone(bool& d, const bool& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& v, const Json& j, ReadContext& c) {
    if (j.is_string())
      v = j.get<std::string>();
    else if (j.is_null())
      v.clear();
    else
      c.Error("expected a string");
  }
  static Json Save(const std::string& v, const WriteContext&) { return v; }
  static void Clone(std::string& d, const std::string& s, const CloneContext&) { d = s; }
};

// The names of an enum's values, for messages ("Skybox, SolidColor, ...").
template <class T>
std::string EnumNameList() {
  std::string list;
  for (const auto& e : EnumNamesOf(T{})) (list.empty() ? list : list += ", ") += e.name;
  return list;
}

// Written by name; an integer still reads (templates written before values had names), and a
// value without a name of its own (a combination of flags) is written as its integer.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static_assert(
      requires { EnumNamesOf(T{}); }, "name the enum's values with ENGINE_ENUM_NAMES next to it");
  using U = std::underlying_type_t<T>;
  static void Load(T& v, const Json& j, ReadContext& c) {
    if (j.is_number_integer()) {
      if (auto n = JsonNumber<U>(j))
        v = static_cast<T>(*n);
      else
        c.Error("number out of range");
    } else if (j.is_string()) {
      const auto& name = j.get_ref<const std::string&>();
      for (const auto& e : EnumNamesOf(T{}))
        if (e.name == name) {
          v = e.value;
          return;
        }
      c.Error("unknown value '" + name + "' (expected one of " + EnumNameList<T>() + ")");
    } else {
      c.Error("expected one of " + EnumNameList<T>() + " or an integer");
    }
  }
  static Json Save(const T& v, const WriteContext&) {
    for (const auto& e : EnumNamesOf(T{}))
      if (e.value == v) return std::string(e.name);
    return static_cast<U>(v);
  }
  static void Clone(T& d, const T& s, const CloneContext&) { d = s; }
};

template <int N, class S, glm::qualifier Q>
struct FieldTraits<glm::vec<N, S, Q>> {
  using V = glm::vec<N, S, Q>;
  static void Load(V& v, const Json& j, ReadContext& c) {
    if (!j.is_array() || j.size() != N) return c.Error("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      auto n = JsonNumber<S>(j[i]);
      if (!n) return c.Error(j[i].is_number() ? "number out of range" : "expected numbers");
      v[i] = *n;
    }
  }
  static Json Save(const V& v, const WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Clone(V& d, const V& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Quaternion> {
  static void Load(Quaternion& q, const Json& j, ReadContext& c);
  static Json Save(const Quaternion& q, const WriteContext&);
  static void Clone(Quaternion& d, const Quaternion& s, const CloneContext&) { d = s; }
};

// The JSON forms of a colour, shared with asset files that hold colours outside templates.
bool ColorFromJson(const Json& j, Color& out);
Json ColorToJson(const Color& c);

template <>
struct FieldTraits<Color> {
  static void Load(Color& v, const Json& j, ReadContext& c);
  static Json Save(const Color& v, const WriteContext&) { return ColorToJson(v); }
  static void Clone(Color& d, const Color& s, const CloneContext&) { d = s; }
};

// A rectangle as [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static void Load(Rect& v, const Json& j, ReadContext& c) {
    Vector4 a(v.x, v.y, v.width, v.height);  // kept as it was when the JSON is off
    FieldTraits<Vector4>::Load(a, j, c);
    if (j.is_array() && j.size() == 4) v = Rect(a.x, a.y, a.z, a.w);
  }
  static Json Save(const Rect& v, const WriteContext& c) {
    return FieldTraits<Vector4>::Save(Vector4(v.x, v.y, v.width, v.height), c);
  }
  static void Clone(Rect& d, const Rect& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<AnimationCurve> {
  static void Load(AnimationCurve& v, const Json& j, ReadContext& c);
  static Json Save(const AnimationCurve& v, const WriteContext&);
  static void Clone(AnimationCurve& d, const AnimationCurve& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) return c.Error("expected an array");
    v.assign(j.size(), T{});
    for (std::size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Load(v[i], j[i], c);
  }
  static Json Save(const std::vector<T>& v, const WriteContext& c) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Save(e, c));
    return a;
  }
  static void Clone(std::vector<T>& d, const std::vector<T>& s, const CloneContext& c) {
    d.assign(s.size(), T{});
    for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Clone(d[i], s[i], c);
  }
};

// Node references. Implemented in Reflection.cpp (needs the node tree).
Json SaveNodeRef(const Node* n, const WriteContext& c);
Node* NodeOf(Component* c);
Component* FirstComponentMatching(Node* n, const std::function<bool(Component*)>& match);

// Out of line so this header compiles where Node is only declared.
template <>
struct FieldTraits<Ref<Node>> {
  static void Load(Ref<Node>& v, const Json& j, ReadContext& c);
  static Json Save(const Ref<Node>& v, const WriteContext& c);
  static void Clone(Ref<Node>& d, const Ref<Node>& s, const CloneContext& c);
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Load(Ref<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) return c.Error("expected a node path for a component reference");
    Node* n = c.ResolveNode(j.get<std::string>());
    if (!n) return;
    auto* comp = FirstComponentMatching(n, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
    if (!comp) return c.Error("no matching component on '" + j.get<std::string>() + "'");
    v = dynamic_cast<T*>(comp);
  }
  static Json Save(const Ref<T>& v, const WriteContext& c) {
    return SaveNodeRef(v.get() ? NodeOf(static_cast<Component*>(v.get())) : nullptr, c);
  }
  static void Clone(Ref<T>& d, const Ref<T>& s, const CloneContext& c) { d = c.Remap(s.get()); }
};

// An asset type with its own `static std::shared_ptr<T> Load(std::string_view path)` resolves paths
// itself (built-in meshes); every other type loads from the resource store.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Load(std::shared_ptr<T>& v, const Json& j, ReadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) return c.Error("expected a resource path");
    v = std::static_pointer_cast<T>(
        c.LoadAsset(j.get<std::string>(), [](const std::string& p) -> std::shared_ptr<Asset> {
          if constexpr (requires { T::Load(std::string_view(p)); })
            return T::Load(p);
          else
            return resources::Load<T>(p);
        }));
  }
  static Json Save(const std::shared_ptr<T>& v, const WriteContext&) {
    return v && !v->path().empty() ? Json(v->path()) : Json(nullptr);
  }
  static void Clone(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneContext&) { d = s; }
};

template <ReflectedStruct T>
struct FieldTraits<T> {
  static void Load(T& v, const Json& j, ReadContext& c) {
    if (!j.is_object()) return c.Error("expected an object");
    LoadFields(StructFields<T>(), &v, j, c, true);
  }
  static Json Save(const T& v, const WriteContext& c) { return SaveFields(StructFields<T>(), &v, c); }
  static void Clone(T& d, const T& s, const CloneContext& c) { CloneFields(StructFields<T>(), &d, &s, c); }
};

}  // namespace engine
