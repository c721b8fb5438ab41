#pragma once
// The players of headless runs. A bot sees the level through the scene (where the pet is, what
// lies ahead and how heavy it is) and plays it only the way a finger does: pointer events queued
// into the engine's input, on the HUD's steering pad and attack button where the screen shows them.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <memory>
#include <optional>
#include <string>

class MBattleController;

// Where a finger reaches the HUD's controls this frame, in screen pixels (nothing: not reachable).
struct HudPoints {
  std::optional<engine::Vector2> pad;     // the steering pad's touch area
  std::optional<engine::Vector2> attack;  // the attack button, once the boss fight shows it
};

class LevelBot {
 public:
  virtual ~LevelBot() = default;
  // Queues the input of the frame about to run.
  virtual void Feed(engine::World& world, engine::InputSystem& input, MBattleController& level,
                    const HudPoints& hud) = 0;
  // Lifts a finger still down (the level has ended under it).
  virtual void Lift(engine::InputSystem& input) = 0;

  // "win" or "idle"; null for another name.
  static std::unique_ptr<LevelBot> Create(const std::string& name);
};
