#pragma once
// The runner level with free-standing pieces: boxes of any size on any layer and place, solid or
// triggers on kinematic bodies, so that contacts come from the physics; the pet's own box is solid
// here, as it is in the levels.
#include "game/RunnerGame/RunnerLevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"

#include <string>

class WorldLevelTest : public RunnerLevelTest {
 protected:
  using Vector3 = engine::Vector3;
  static constexpr float kMinX = -3.0f;
  static constexpr float kMaxX = 3.0f;

  WorldLevelTest() { petBox->SetIsTrigger(false); }

  engine::Node* AddPiece(const std::string& name, const char* layer, Vector3 position, bool trigger,
                         Vector3 size = Vector3(1.0f), engine::Node* parent = nullptr) {
    engine::Node* n = world.CreateNode(name, parent ? parent : logicItems);
    n->SetLayer(engine::LayerMask::NameToLayer(layer));
    n->transform()->SetPosition(position);
    if (trigger) n->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return n;
  }
  template <class T>
  T* Add(const std::string& name, const char* layer, Vector3 position, bool trigger = true,
         Vector3 size = Vector3(1.0f)) {
    return AddPiece(name, layer, position, trigger, size)->AddComponent<T>();
  }

  // The level set up (and one frame run) without starting it.
  void Init() { Begin(false); }
  // The run starts with fat 0; `fat` is given to the pet afterwards.
  void Start(float fat = 0.0f) {
    battle->GameStart();
    if (fat > 0.0f) pet->UpdateFat(fat, false);
  }
  void Seconds(double s) { world.RunFrames(static_cast<int>(s / kFrame + 0.5)); }
};
