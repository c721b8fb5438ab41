#pragma once
// A tiny role model in a temporary resource store: an animator controller with the parameters
// and a few of the states the role animation shares with the authored animators, and a model
// template "Roles/01/01" whose root carries the model controller and whose "Body" child carries
// the animator.
#include "game/Common/GameAssetTest.h"

#include <string>

namespace game_testing {

class RoleModelTest : public GameAssetTest {
 protected:
  static constexpr const char* kController = "Anim/TestRole";

  explicit RoleModelTest(double frameTime = 0.25) : GameAssetTest(frameTime) {
    Put(std::string(kController) + ".controller", ControllerJson());
  }

  // States named like action types, none of them moving anything, and no transitions: what a call
  // did stays visible in the parameters and the current state.
  static std::string ControllerJson() {
    std::string states;
    for (const char* s : {"Idle", "Run", "Angry", "HeavyAttack", "Skill01"})
      states += std::string(states.empty() ? "" : ",") + R"({"name":")" + s + R"(","clip":{"length":1,"loop":true}})";
    return R"({"parameters":[{"name":"State","type":"Int","default":0},{"name":"RunSpeed","type":"Float","default":1},
      {"name":"Fat","type":"Float"},{"name":"Attack","type":"Trigger"},{"name":"Hurt","type":"Trigger"},
      {"name":"LightAttack","type":"Trigger"},{"name":"Jump","type":"Trigger"},{"name":"Leisure","type":"Trigger"}],
      "layers":[{"name":"Base Layer","defaultState":"Idle","states":[)" +
           states + "]}]}";
  }
  // A model template: the root with RoleCtrl (role 1) and the given extra root components (JSON
  // objects), a child "Body" with an animator on kController and a mesh renderer, and `children`
  // (JSON node objects) below Body.
  void PutRole(const std::string& path, const std::string& rootComponents = "", const std::string& children = "") {
    Put(path + ".prefab", R"({"name":"Role","components":[{"type":"RoleCtrl","m_RoleId":1})" +
                              (rootComponents.empty() ? "" : "," + rootComponents) +
                              R"(],"children":[{"name":"Body","components":[{"type":"Animator","controller":")" +
                              kController + R"("},{"type":"MeshRenderer"}],"children":[)" + children + "]}]}");
  }
};

}  // namespace game_testing
