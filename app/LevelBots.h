#pragma once
// The players of headless level runs. A bot sees the level through the scene (where the pet is,
// what lies ahead and how heavy it is) and plays it only the way a finger does: pointer events
// queued into the engine's input, on the steering pad and the attack button.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>

class LevelTouchPanel;
class MBattleController;

class LevelBot {
 public:
  virtual ~LevelBot() = default;
  // Queues the input of the frame about to run.
  virtual void Feed(engine::World& world, engine::InputSystem& input, MBattleController& level,
                    LevelTouchPanel& panel) = 0;

  // "win" or "idle"; null for another name.
  static std::unique_ptr<LevelBot> Create(const std::string& name);
};
