#pragma once
// A battle controller with a walkable rectangle, and a role below it whose machine and hit points
// tests set, in a world on a simulated clock of 1/16 s frames (battle times stay exact) over a
// temporary resource store that holds a tiny animator controller and, when asked, role models.
#include "Common/MultiStateRouting.h"
#include "SingleGame/BattleBuff.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/PlayerActionFSM.h"
#include "SingleGame/RoleEntity.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/Common/RoleModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class RoleTestsBattle : public BattleController {
  ENGINE_COMPONENT(RoleTestsBattle, BattleController)
 public:
  void SetBounds(float minX, float maxX, float minZ, float maxZ) {
    m_MinX = minX;
    m_MaxX = maxX;
    m_MinZ = minZ;
    m_MaxZ = maxZ;
  }
};

class RoleTestsRole : public RoleEntity {
  ENGINE_COMPONENT(RoleTestsRole, RoleEntity)
 public:
  void SetHp(int hp) { m_Hp = hp; }
  void SetMachine(std::unique_ptr<PlayerActionFSM> machine) { m_ActionFSMSystem = std::move(machine); }
  // The set-up of a role authored into the scene: a dispatcher with the processors of onRegister.
  void MakeDispatcher() {
    m_BuffDispacher = std::make_unique<MultiStateRouting<BattleBuff>>();
    RegisterBuffProcessor(m_BuffDispacher.get());
  }
  void RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher) override {
    RoleEntity::RegisterBuffProcessor(dispacher);
    if (onRegister) onRegister(dispacher);
  }
  std::function<void(MultiStateRouting<BattleBuff>*)> onRegister;
};

class RoleTestWorld : public game_testing::RoleModelTest {
 protected:
  static constexpr double kFrame = 1.0 / 16.0;

  RoleTestWorld() : RoleModelTest(kFrame) { battle->SetBounds(-100, 100, -100, 100); }

  // A new role below the battle; `prepare` runs on its node before the role is added.
  RoleTestsRole* AddRole(const char* name, const std::function<void(engine::Node*)>& prepare = {}) {
    engine::Node* n = world.CreateNode(name, battleNode);
    if (prepare) prepare(n);
    return n->AddComponent<RoleTestsRole>();
  }
  void Frames(int n) { world.RunFrames(n); }

  engine::Node* battleNode = world.CreateNode("Battle");
  RoleTestsBattle* battle = battleNode->AddComponent<RoleTestsBattle>();
  RoleTestsRole* role = AddRole("Role");
};
