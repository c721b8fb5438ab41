/*
 * Turns template JSON into node trees, copies live trees, and writes live trees back as JSON.
 * Building takes two passes: Build creates the nodes and components and queues their JSON, then
 * the fields are loaded once the whole tree exists, so a reference can name a node that appears
 * later in the text. Copying follows the same plan, with a CloneContext that maps originals to
 * copies before the first field is cloned. In both cases the new root stays detached until it is
 * complete and is attached to the world last.
 */
#include "engine/core/Template.h"

#include "engine/base/Log.h"
#include "engine/core/Guarded.h"
#include "engine/core/JsonText.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <fstream>
#include <sstream>

namespace engine {

const std::vector<std::string>& Template::Extensions() {
  static const std::vector<std::string> ext{".prefab", ".scene"};
  return ext;
}

// Checks only that the outermost value is an object; the nodes inside are checked when the tree is
// built. The source name is kept as the template's path and turns up in later error messages.
std::shared_ptr<Template> Template::Parse(std::string_view text, const std::string& source) {
  Json j = ParseJson(text, "template '" + source + "'");
  if (j.is_discarded()) return nullptr;
  if (!j.is_object()) {
    log::Error("template '" + source + "' is not a JSON object");
    return nullptr;
  }
  auto t = std::make_shared<Template>(std::move(j));
  t->SetPath(source);
  return t;
}

std::shared_ptr<Template> Template::Import(const std::filesystem::path& file, const std::string& path) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::Error("cannot read template " + file.string());
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

namespace {

// A string member, or `fallback` when it is missing or not a string (never throws).
std::string StringOr(const Json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Borrows both pointers: the component belongs to the tree being built and the JSON to the
// template, so both must outlive the loading pass.
struct PendingFields {
  Component* component;
  const Json* json;
};

// "Root/Child/Node", for messages only: a path kept per node would copy each ancestor's name once
// for every node below it, and a long name many thousand times over.
std::string PathOf(const std::vector<const Node*>& chain) {
  std::string path;
  for (const Node* n : chain) path += (path.empty() ? "" : "/") + n->name();
  return path;
}

std::string PathOf(const Node* node) {
  std::vector<const Node*> chain;
  for (; node; node = node->parent()) chain.insert(chain.begin(), node);
  return PathOf(chain);
}

// `chain`: the nodes from the root down to this one's parent (not attached to each other yet).
std::shared_ptr<Node> Build(World& world, const Json& j, ReadContext& ctx, std::vector<PendingFields>& pending,
                            std::vector<const Node*>& chain) {
  if (!j.is_object()) {
    ctx.Error("a node must be a JSON object");
    return nullptr;
  }
  const Json* tj = j.contains("transform") ? &j["transform"] : nullptr;
  // Settled before the node is created, because CreateDetached takes the choice of transform as an
  // argument.
  bool rect = tj && tj->is_object() && StringOr(*tj, "type", "") == "RectTransform";
  auto node = world.CreateDetached(StringOr(j, "name", "Node"), rect);
  chain.push_back(node.get());
  if (j.contains("layer") && j["layer"].is_number_integer()) node->SetLayer(j["layer"].get<int>());
  if (j.contains("tag") && j["tag"].is_string()) node->SetTag(j["tag"].get<std::string>());
  if (j.contains("active") && j["active"].is_boolean() && !j["active"].get<bool>()) node->SetActive(false);
  // Queued ahead of the node's components and children, so transforms are loaded and validated
  // from the root down. A child rect's layout reads its parent's size and needs the parent's
  // fields in place.
  if (tj) pending.push_back({node->transform(), tj});
  if (j.contains("components")) {
    for (const Json& cj : j["components"]) {
      std::string type = cj.is_object() ? StringOr(cj, "type", "") : std::string();
      Component* c = node->AddComponent(type);  // not yet attached: no hooks run here
      if (!c) {
        ctx.SetWhere([&chain] { return PathOf(chain); });
        ctx.Error("component '" + type + "' skipped");
        continue;
      }
      if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
      pending.push_back({c, &cj});
    }
  }
  if (j.contains("children")) {
    for (const Json& ch : j["children"]) {
      // A child that is not an object yields null and is left out, while its siblings are still
      // built.
      auto child = Build(world, ch, ctx, pending, chain);
      if (child) world.Attach(std::move(child), node.get());
    }
  }
  // Balances the push above. The early return for a non-object comes before that push, so the
  // chain always matches the current depth.
  chain.pop_back();
  return node;
}

// Builds a detached tree from JSON with all fields loaded (references resolved in the tree).
std::shared_ptr<Node> BuildTreeUnguarded(World& world, const Json& j, const std::string& source) {
  // The first pass has no root to give the context; loading uses a second one that holds the
  // finished root, from which reference paths are resolved.
  ReadContext ctx(nullptr, source);
  std::vector<PendingFields> pending;
  std::vector<const Node*> chain;
  auto root = Build(world, j, ctx, pending, chain);
  if (!root) return nullptr;
  ReadContext fields(root.get(), source);
  for (auto& p : pending) {
    const Component* c = p.component;
    fields.SetWhere([c] { return PathOf(c->node()) + ": " + c->type().name(); });
    p.component->type().Load(*p.component, *p.json, fields);
    // Runs straight after this component's own load, so components later in the queue still lack
    // their fields when the hook is called.
    Guarded(p.component, "OnValidate", [&] { p.component->OnValidate(); });
  }
  return root;
}

// A template that trips a reader somewhere below is reported, never thrown at the caller.
std::shared_ptr<Node> BuildTree(World& world, const Json& j, const std::string& source) {
  try {
    return BuildTreeUnguarded(world, j, source);
  } catch (const std::exception& e) {
    log::Error("template '" + source + "' could not be built: " + e.what());
    return nullptr;
  }
}

}  // namespace

Node* Instantiate(const Template& tmpl, Node* parent) {
  World& world = parent ? parent->world() : World::current();
  const Json* j = &tmpl.json();
  if (tmpl.isScene()) {
    // The const operator[] requires the key to exist, which isScene() has just established.
    const Json& roots = tmpl.json()["roots"];
    if (!roots.is_array() || roots.empty()) {
      log::Error("scene '" + tmpl.path() + "' has no roots");
      return nullptr;
    }
    j = &roots[0];
  }
  auto root = BuildTree(world, *j, tmpl.path());
  return root ? world.Attach(std::move(root), parent) : nullptr;
}

// A template without "roots" is built as a single root. In a scene, a root that fails does not
// stop the rest: with three roots and a bad second one, the first and third are attached and the
// result is false. An empty array counts as success.
bool InstantiateScene(const Template& scene, World& world) {
  if (!scene.isScene()) {
    auto root = BuildTree(world, scene.json(), scene.path());
    return root && world.Attach(std::move(root), nullptr);
  }
  const Json& roots = scene.json()["roots"];
  if (!roots.is_array()) {
    log::Error("scene '" + scene.path() + "': \"roots\" must be an array");
    return false;
  }
  bool ok = true;
  for (const Json& r : roots) {
    auto root = BuildTree(world, r, scene.path());
    if (root)
      world.Attach(std::move(root), nullptr);
    else
      ok = false;
  }
  return ok;
}

// ---- live copies -----------------------------------------------------------------------------

namespace {

struct ClonePair {
  Component* copy;
  const Component* original;
};

// Creates the copy's structure and records the pairs, parents before children, but leaves the
// reflected fields to the caller. Destroyed components and children are skipped; hidden children
// are copied and stay hidden.
std::shared_ptr<Node> CloneTree(World& world, const Node& src, CloneContext& ctx, std::vector<ClonePair>& pairs) {
  auto copy = world.CreateDetached(src.name(), src.rectTransform() != nullptr);
  copy->SetTag(src.tag());
  copy->SetLayer(src.layer());
  copy->SetHidden(src.hidden());
  if (!src.activeSelf()) copy->SetActive(false);
  ctx.Map(&src, copy.get());
  ctx.Map(src.transform(), copy->transform());
  pairs.push_back({copy->transform(), src.transform()});
  for (const auto& c : src.components()) {
    // The transform came with the node and is paired already, so adding it here would duplicate
    // it.
    if (c->destroyed() || c.get() == src.transform()) continue;
    Component* cc = copy->AddComponent(c->type());
    if (!cc) continue;
    ctx.Map(c.get(), cc);
    pairs.push_back({cc, c.get()});
  }
  for (const auto& ch : src.children()) {
    if (ch->destroyed()) continue;
    world.Attach(CloneTree(world, *ch, ctx, pairs), copy.get());
  }
  return copy;
}

}  // namespace

Node* Instantiate(const Node& original, Node* parent) {
  World& world = original.world();
  CloneContext ctx;
  std::vector<ClonePair> pairs;
  auto copy = CloneTree(world, original, ctx, pairs);
  for (auto& p : pairs) {
    p.copy->SetEnabled(p.original->enabled());
    p.original->type().Clone(*p.copy, *p.original, ctx);
    Guarded(p.copy, "OnValidate", [&] { p.copy->OnValidate(); });
  }
  // A root's local values are its world values. An original at local x 1 under a parent at x 10
  // with scale 2 gives a copy at local x 12 with scale 2.
  if (!parent) {
    // Stand where the original stands.
    copy->transform()->SetLocalPosition(original.transform()->position());
    copy->transform()->SetLocalRotation(original.transform()->rotation());
    copy->transform()->SetLocalScale(original.transform()->lossyScale());
  }
  return world.Attach(std::move(copy), parent);
}

// The pose is in world space and is applied after attaching, so that the new parent's own
// transform is taken into account.
Node* Instantiate(const Node& original, const Vector3& position, const Quaternion& rotation, Node* parent) {
  Node* copy = Instantiate(original, parent);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

// ---- dumps -----------------------------------------------------------------------------------

namespace {

// Writes layer, tag, active and enabled only where they differ from 0, "Untagged", true and true,
// so a plain node comes out as just its name and transform.
Json NodeJson(const Node& n, const WriteContext& ctx) {
  Json j;
  j["name"] = n.name();
  if (n.layer() != 0) j["layer"] = n.layer();
  if (n.tag() != "Untagged") j["tag"] = n.tag();
  if (!n.activeSelf()) j["active"] = false;
  Json t = n.transform()->type().Save(*n.transform(), ctx);
  // Build looks for this key to decide that the node needs a RectTransform.
  if (n.rectTransform()) t["type"] = "RectTransform";
  j["transform"] = std::move(t);
  Json comps = Json::array();
  for (const auto& c : n.components()) {
    if (c->destroyed() || c.get() == n.transform()) continue;
    Json cj = c->type().Save(*c, ctx);
    cj["type"] = c->type().name();
    if (!c->enabled()) cj["enabled"] = false;
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  // Hidden children are left out with everything below them. The test is made on children only, so
  // a hidden node passed to ToJson as the root is still written.
  Json children = Json::array();
  for (const auto& ch : n.children())
    if (!ch->destroyed() && !ch->hidden()) children.push_back(NodeJson(*ch, ctx));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

}  // namespace

Json ToJson(const Node& root) {
  WriteContext ctx(&root);
  return NodeJson(root, ctx);
}

}  // namespace engine
