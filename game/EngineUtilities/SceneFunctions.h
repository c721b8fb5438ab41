#pragma once
// Static helpers for scenes: time and name texts, and turning points about a centre.
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

class SceneFunctions {
 public:
  // Destroys the node of every non-null entry (transforms, nodes, components, or references to
  // them), then empties the list; a null list is ignored.
  template <class T>
  static void ClearList(std::vector<T>* list) {
    if (!list) return;
    for (auto& e : *list)
      if (engine::Node* n = NodeOf(e)) n->world().Destroy(n);
    list->clear();
  }
  // The first of `trans` and its active descendants (depth first, `trans` first) named `name`.
  static engine::Transform* FindInChild(engine::Transform* trans, std::string_view name);
  // The layer of the node and of its active descendants; inactive ones keep theirs.
  static void SetLayerWithChilds(engine::Node* obj, int layer);
  static void SetGameObjLayer(engine::Node* obj, int layerChild) { SetLayerWithChilds(obj, layerChild); }

  // Whole seconds as "01:02:05", or from one day on as "1d 01:01:01".
  static std::string TimeToDHMS(double secondsd);
  // Whole seconds as minutes and seconds, minutes not capped: "100:00".
  static std::string TimeToMS(double secondsd);
  // Names of up to 9 characters whole; longer ones cut to 8 characters, plus "..." with
  // showExtend. Characters are UTF-8 code points, so Chinese names are cut between characters.
  static std::string GetShowedName(std::string_view name, bool showExtend);
  // `pos` turned `angle` degrees clockwise about `center`, as seen looking along +z.
  static engine::Vector3 ClockwiseRotateAround(const engine::Vector3& pos, const engine::Vector3& center, float angle);

 private:
  static engine::Node* NodeOf(engine::Node* n) { return n; }
  template <class C>
  requires std::is_base_of_v<engine::Component, C>
  static engine::Node* NodeOf(C* c) { return c ? c->node() : nullptr; }
  template <class R>
  static engine::Node* NodeOf(const engine::Ref<R>& r) {
    return NodeOf(r.get());
  }
};
