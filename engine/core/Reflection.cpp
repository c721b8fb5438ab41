/*
 * Turns component fields into JSON and back, copies them between objects, and keeps the
 * process-wide table of component types by short name. ComponentType::Load walks a class chain and
 * runs its field lists; a field's load function ends in a FieldTraits Load, which reports bad
 * input through ReadContext::Error and returns, so the remaining fields still load. Saving and
 * cloning run the same lists with a WriteContext or CloneContext. Node references travel as paths:
 * PathOf builds them and ResolveNode looks them up from the root.
 */
#include "engine/core/ReflectionJson.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace engine {

// ---- contexts ------------------------------------------------------------------------------

void ReadContext::Error(const std::string& message) {
  std::string text = m_source.empty() ? std::string("template") : "template '" + m_source + "'";
  // m_where may be unset, and calling an empty std::function throws, hence the test. With both
  // parts present a message reads "template 'hud', Root/Child: Mover.speed: expected a number".
  if (const std::string where = m_where ? m_where() : std::string(); !where.empty()) text += ", " + where;
  log::Error(text + ": " + message);
}

Node* ReadContext::ResolveNode(const std::string& path) {
  // Without a root the result is null and nothing is logged; only a failed lookup is an error.
  if (!m_root) return nullptr;
  if (path.empty() || path == ".") return m_root;
  Node* n = m_root->Find(path);
  if (!n) Error("no node at path '" + path + "'");
  return n;
}

std::shared_ptr<Asset> ReadContext::LoadAsset(const std::string& path,
                                              const std::function<std::shared_ptr<Asset>(const std::string&)>& load) {
  auto a = load(path);
  if (!a) Error("asset '" + path + "' not found");
  return a;
}

// Climbs from the node, putting each parent's name in front, and leaves the root's own name out.
// For Hand under Arm under the root, p goes "Hand", then "Arm/Hand", and is returned on reaching
// the root.
std::string WriteContext::PathOf(const Node* node) const {
  if (!node || !m_root) return {};
  if (node == m_root) return ".";
  std::string p;
  for (const Node* n = node; n; n = n->parent()) {
    if (n == m_root) return p;
    p = p.empty() ? n->name() : n->name() + "/" + p;
  }
  return {};  // outside the tree
}

Json SaveNodeRef(const Node* n, const WriteContext& c) {
  std::string p = c.PathOf(n);
  // An empty path means null or outside the tree; both become JSON null, which loads as a null
  // reference.
  return p.empty() ? Json(nullptr) : Json(p);
}

Node* NodeOf(Component* c) { return c ? c->node() : nullptr; }

// A reference's path names only a node, so the order of its component list decides which match is
// taken. n must not be null.
Component* FirstComponentMatching(Node* n, const std::function<bool(Component*)>& match) {
  for (const auto& c : n->components())
    if (!c->destroyed() && match(c.get())) return c.get();
  return nullptr;
}

void FieldTraits<Ref<Node>>::Load(Ref<Node>& v, const Json& j, ReadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) return c.Error("expected a node path");
  // An unresolved path sets the reference to null, whereas JSON of the wrong type leaves the old
  // value.
  v = c.ResolveNode(j.get<std::string>());
}

Json FieldTraits<Ref<Node>>::Save(const Ref<Node>& v, const WriteContext& c) { return SaveNodeRef(v.get(), c); }

// Remap returns the original for anything not yet mapped, so the copies must be entered in the
// context before fields are cloned.
void FieldTraits<Ref<Node>>::Clone(Ref<Node>& d, const Ref<Node>& s, const CloneContext& c) { d = c.Remap(s.get()); }

void FieldTraits<Quaternion>::Load(Quaternion& q, const Json& j, ReadContext& c) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4) ||
      !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); }))
    return c.Error("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  // Three numbers are Euler degrees. Four come as x, y, z, w but the constructor takes w first, so
  // [0, 0, 0, 1] becomes Quaternion(1, 0, 0, 0); normalizing allows for rounded or hand-typed
  // values.
  if (j.size() == 3)
    q = quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  else
    q = glm::normalize(Quaternion(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
}

Json FieldTraits<Quaternion>::Save(const Quaternion& q, const WriteContext&) {
  Vector3 e = quat::EulerAngles(q);
  return Json::array({e.x, e.y, e.z});
}

// Returns false without logging, leaving the message to the caller. A three-number array gets
// alpha 1, so [1, 0, 0] gives (1, 0, 0, 1).
bool ColorFromJson(const Json& j, Color& out) {
  if (j.is_string()) return color::TryParseHtmlString(j.get<std::string>(), out);
  if (!j.is_array() || (j.size() != 3 && j.size() != 4) ||
      !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); }))
    return false;
  out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
  return true;
}

Json ColorToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

void FieldTraits<Color>::Load(Color& v, const Json& j, ReadContext& c) {
  if (!ColorFromJson(j, v)) c.Error("expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
}

namespace {
// JSON has no infinity: a step tangent is written (and read) as null.
float TangentFromJson(const Json& j) { return j.is_number() ? j.get<float>() : std::numeric_limits<float>::infinity(); }
Json TangentToJson(float t) { return std::isfinite(t) ? Json(t) : Json(nullptr); }
}  // namespace

void FieldTraits<AnimationCurve>::Load(AnimationCurve& v, const Json& j, ReadContext& c) {
  if (!j.is_array()) return c.Error("expected an array of curve keys");
  // Keys gather in a local list, so one bad key leaves the existing curve whole.
  std::vector<Keyframe> keys;
  for (const Json& k : j) {
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value") ||
        !k["value"].is_number())
      return c.Error("a curve key needs a numeric \"time\" and \"value\"");
    // A missing tangent is flat (0), but one present as null is a step: {"time": 1, "value": 2,
    // "outTangent": null} gives in 0, out infinity.
    keys.push_back({k["time"].get<float>(), k["value"].get<float>(),
                    k.contains("inTangent") ? TangentFromJson(k["inTangent"]) : 0.0f,
                    k.contains("outTangent") ? TangentFromJson(k["outTangent"]) : 0.0f});
  }
  v = AnimationCurve(std::move(keys));
}

Json FieldTraits<AnimationCurve>::Save(const AnimationCurve& v, const WriteContext&) {
  Json a = Json::array();
  for (const Keyframe& k : v.keys())
    a.push_back({{"time", k.time},
                 {"value", k.value},
                 {"inTangent", TangentToJson(k.inTangent)},
                 {"outTangent", TangentToJson(k.outTangent)}});
  return a;
}

// ---- field lists -----------------------------------------------------------------------------

void LoadFields(const std::vector<FieldInfo>& fields, void* obj, const Json& j, ReadContext& ctx, bool warnUnknown) {
  // Goes by the field list, not the JSON: fields load in declared order, and one with no key keeps
  // its current value.
  for (const auto& f : fields) {
    auto it = j.find(f.name);
    if (it != j.end()) f.load(obj, *it, ctx);
  }
  if (!warnUnknown) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; }))
      ctx.Error("unknown field '" + key + "'");
  }
}

Json SaveFields(const std::vector<FieldInfo>& fields, const void* obj, const WriteContext& ctx) {
  Json j = Json::object();
  for (const auto& f : fields) j[f.name] = f.save(obj, ctx);
  return j;
}

void CloneFields(const std::vector<FieldInfo>& fields, void* dst, const void* src, const CloneContext& ctx) {
  for (const auto& f : fields) f.clone(dst, src, ctx);
}

// ---- component types -------------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so registrations run by static initializers in
// other .cpp files find the map ready whatever their order. std::less<> lets Find look up a
// string_view without building a string.
std::map<std::string, const ComponentType*, std::less<>>& Registry() {
  static std::map<std::string, const ComponentType*, std::less<>> r;
  return r;
}
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

ComponentType::ComponentType(std::string name, const ComponentType* base, std::type_index t)
    : m_name(std::move(name)), m_base(base), m_cppType(t) {}

void ComponentType::Add(const ComponentType* t) {
  std::lock_guard lock(RegistryMutex());
  // emplace keeps the first entry, so after a duplicate Find still returns the type registered
  // earlier. Register calls this last, once casts and fields are set.
  auto [it, inserted] = Registry().emplace(t->name(), t);
  if (!inserted) log::Error("component short name '" + t->name() + "' registered twice");
}

const ComponentType* ComponentType::Find(std::string_view shortName) {
  std::lock_guard lock(RegistryMutex());
  auto it = Registry().find(shortName);
  return it == Registry().end() ? nullptr : it->second;
}

// Compares addresses, which works because StaticType holds one object per class. A type counts as
// being itself.
bool ComponentType::IsA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->m_base)
    if (t == &other) return true;
  return false;
}

void ComponentType::Load(Component& c, const Json& j, ReadContext& ctx) const {
  if (!j.is_object()) return ctx.Error("expected an object of fields");
  std::vector<const ComponentType*> chain;
  for (const ComponentType* t = this; t; t = t->m_base) chain.push_back(t);
  // The chain was collected derived first, so it is walked backwards to load base fields first.
  // Each list gets the pointer from its own class's m_cast, because its functions cast the void*
  // straight back to that class.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    LoadFields((*it)->m_fields, (*it)->m_cast(&c), j, ctx, false);
  // Unknown keys (typos) are reported once against the whole chain.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // These two keys sit in the same object but are not reflected fields, so they must not be
    // reported as typos.
    if (key == "type" || key == "enabled") continue;
    bool known = std::any_of(chain.begin(), chain.end(), [&](const ComponentType* t) {
      return std::any_of(t->m_fields.begin(), t->m_fields.end(), [&](const FieldInfo& f) { return f.name == key; });
    });
    if (!known) ctx.Error("unknown field '" + key + "'");
  }
}

Json ComponentType::Save(const Component& c, const WriteContext& ctx) const {
  // Recursion reaches the topmost base first; a derived field with the same key then overwrites
  // the base's value.
  Json j = m_base ? m_base->Save(c, ctx) : Json::object();
  for (const auto& f : m_fields) j[f.name] = f.save(m_ccast(&c), ctx);
  return j;
}

void ComponentType::Clone(Component& dst, const Component& src, const CloneContext& ctx) const {
  if (m_base) m_base->Clone(dst, src, ctx);
  CloneFields(m_fields, m_cast(&dst), m_ccast(&src), ctx);
}

}  // namespace engine
