#pragma once
// Object templates (prefabs) and level scenes: JSON node trees.
//
//   { "name": "Pet", "layer": 8, "tag": "Player", "active": true,
//     "transform": { "localPosition": [0, 0, 2], "localRotation": [0, 90, 0] },
//     "components": [ { "type": "Mover", "enabled": true, "speed": 2.5, "target": "Body/Head" } ],
//     "children": [ { "name": "Body", ... } ] }
//
// A UI node has "transform": { "type": "RectTransform", "anchorMin": [0, 0], ... }. A scene is
// { "roots": [ node, node, ... ] }. Node and component references are paths of names from the
// template's root ("." is the root itself); asset references are resource paths.
#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class World;

class Template final : public Asset {
 public:
  explicit Template(Json json) : m_json(std::move(json)) {}
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<Template> Import(const std::filesystem::path& file, const std::string& path);
  // Parses JSON text; null (with an error line naming `source`) when it is not a template.
  static std::shared_ptr<Template> Parse(std::string_view text, const std::string& source);

  const Json& json() const { return m_json; }
  bool isScene() const { return m_json.is_object() && m_json.contains("roots"); }

 private:
  Json m_json;
};

// Builds the template's tree under parent (or as a root) and delivers its creation hooks once the
// whole tree and its fields are in place. For a scene template, the first root. Null on failure.
Node* Instantiate(const Template& tmpl, Node* parent = nullptr);
// Builds every root of a scene template into the world. False (with an error line) on failure.
bool InstantiateScene(const Template& scene, World& world);

// A copy of a live subtree with references inside it pointing into the copy. Without a parent
// the copy keeps the original's world pose; with one it keeps the original's local values.
Node* Instantiate(const Node& original, Node* parent = nullptr);
Node* Instantiate(const Node& original, const Vector3& position, const Quaternion& rotation, Node* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, Node* parent = nullptr) {
  Node* copy = Instantiate(*component.node(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

// The template form of a live subtree (also the debug dump).
Json ToJson(const Node& root);

}  // namespace engine
