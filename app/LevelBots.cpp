#include "LevelBots.h"

#include "GameCommon/BattleAttackBtn.h"
#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/ItemEntity.h"
#include "RunnerGame/LevelTouchPanel.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/TripEntity.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr int kFinger = 0;

// Where the steering finger goes down: the middle of the lower half, on the touch area.
engine::Vector2 PadPress() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f}; }

// The attack button's centre in screen pixels (its canvas is a screen overlay).
engine::Vector2 AttackPoint(const LevelTouchPanel& panel) {
  const engine::Vector3 p = panel.battleAttackBtn->transform()->position();
  return {p.x, p.y};
}

bool AttackShown(const LevelTouchPanel& panel) {
  return panel.battleAttackBtn && panel.battleAttackBtn->node()->activeInHierarchy();
}

// One touch to start the run, then hands off: the pet runs straight and never attacks.
class IdleBot final : public LevelBot {
 public:
  void Feed(engine::World& world, engine::InputSystem& input, MBattleController&, LevelTouchPanel&) override {
    const long next = world.time().frameCount + 1;
    if (next == 1) input.PointerDown(kFinger, PadPress());
    if (next == 2) input.PointerUp(kFinger, PadPress());
  }
};

// Reads the next row of pieces ahead, steers to the lane where nothing heavier waits (eating on
// the way), and at the boss taps the attack button as fast as a tap counts.
class WinBot final : public LevelBot {
 public:
  void Feed(engine::World& world, engine::InputSystem& input, MBattleController& level,
            LevelTouchPanel& panel) override {
    const long next = world.time().frameCount + 1;
    PlayerEntity* pet = level.me();
    if (!pet) return;
    if (AttackShown(panel)) return Attack(next, input, panel);
    if (!m_down) {
      input.PointerDown(kFinger, PadPress());
      m_down = true;
      m_fingerX = PadPress().x;
      return;
    }
    const engine::Vector3 at = pet->transform()->position();
    const float vx = m_hasLast ? (at.x - m_lastX) * 60.0f : 0.0f;
    m_lastX = at.x;
    m_hasLast = true;
    const float target = ChooseLane(level, *pet, at);
    float dx = std::clamp((target - at.x) * kGain - vx * kDamping, -100.0f, 100.0f);
    if (std::abs(dx) < 20.0f && std::abs(target - at.x) > 0.15f) dx = std::copysign(20.0f, target - at.x);
    const float fingerX = PadPress().x + dx;
    if (fingerX != m_fingerX) {
      input.PointerMove(kFinger, {fingerX, PadPress().y});
      m_fingerX = fingerX;
    }
  }

 private:
  static constexpr float kGain = 90.0f;     // pixels of finger per metre off the lane
  static constexpr float kDamping = 25.0f;  // pixels per metre a second of sideways speed
  static constexpr float kLaneGap = 2.0f;
  static constexpr int kTapFrames = 3;  // well inside the button's 0.15 s
  static constexpr int kTapEvery = 12;

  struct Piece {
    float x, z;
    float danger;  // weight that beats the pet here, 0 for none
    float gain;    // what steering onto it is worth
  };

  void Attack(long next, engine::InputSystem& input, LevelTouchPanel& panel) {
    if (m_down) {
      input.PointerUp(kFinger, {m_fingerX, PadPress().y});
      m_down = false;
      m_tapAt = next + 1;
      return;
    }
    if (next == m_tapAt) input.PointerDown(kFinger, AttackPoint(panel));
    if (next == m_tapAt + kTapFrames) {
      input.PointerUp(kFinger, AttackPoint(panel));
      m_tapAt = next + kTapEvery;
    }
  }

  // What lies ahead in the level, with what it would do to a pet of this weight.
  static std::vector<Piece> PiecesAhead(MBattleController& level, float weight, float z0) {
    std::vector<Piece> out;
    auto* scene = level.MBattle3DScene();
    engine::Transform* items = scene ? scene->logicItemsParent() : nullptr;
    if (!items) return out;
    for (ViewEntity* e : items->node()->GetComponentsInChildren<ViewEntity>()) {
      const engine::Vector3 p = e->transform()->position();
      if (p.z < z0) continue;
      if (auto* enemy = dynamic_cast<EnemyEntity*>(e); enemy && typeid(*e) == typeid(EnemyEntity)) {
        if (enemy->dead()) continue;
        out.push_back({p.x, p.z, enemy->weight() > weight ? enemy->weight() : 0.0f, 0.3f});
      } else if (auto* block = dynamic_cast<BlockEntity*>(e)) {
        out.push_back({p.x, p.z, block->weight > weight ? block->weight : 0.0f, 0.2f});
      } else if (auto* food = dynamic_cast<ItemEntity*>(e)) {
        out.push_back({p.x, p.z, 0.0f, 1.0f + food->value * 5.0f});
      } else if (dynamic_cast<TripEntity*>(e)) {
        out.push_back({p.x, p.z, 0.0f, -0.8f});
      }
    }
    return out;
  }

  float ChooseLane(MBattleController& level, PlayerEntity& pet, engine::Vector3 at) {
    // Each attack first cuts a share of the fat, so a fight is fought a little lighter.
    const ::MBattleDataConfig* config = level.MBattleDataConfig();
    const float cut = config ? config->attackCutFatBase : 0.0f;
    const auto pieces = PiecesAhead(level, 100.0f + (pet.weight() - 100.0f) * (1.0f - cut), at.z - 0.6f);
    // The nearest row ahead decides; the one after it breaks ties.
    std::map<int, std::vector<Piece>> rows;
    for (const Piece& p : pieces) rows[static_cast<int>(std::lround(p.z))].push_back(p);
    if (rows.empty()) return m_lane;
    std::vector<float> lanes;
    for (float x = level.minX() + 1.0f; x <= level.maxX() - 1.0f + 1e-3f; x += kLaneGap) lanes.push_back(x);
    if (lanes.empty()) lanes = {-kLaneGap, 0.0f, kLaneGap};
    float best = m_lane, bestScore = -std::numeric_limits<float>::infinity();
    for (float lane : lanes) {
      float score = -std::abs(lane - at.x) * 0.05f;
      int depth = 0;
      for (const auto& [z, row] : rows) {
        const float weightOfRow = depth == 0 ? 1.0f : 0.3f;
        for (const Piece& p : row) {
          if (std::abs(p.x - lane) > kLaneGap * 0.5f) continue;
          score += p.danger > 0.0f ? -100.0f * weightOfRow : p.gain * weightOfRow;
        }
        if (++depth == 2) break;
      }
      if (score > bestScore) bestScore = score, best = lane;
    }
    m_lane = best;
    return best;
  }

  bool m_down = false;
  float m_fingerX = 0.0f;
  float m_lane = 0.0f;
  float m_lastX = 0.0f;
  bool m_hasLast = false;
  long m_tapAt = 0;
};

}  // namespace

std::unique_ptr<LevelBot> LevelBot::Create(const std::string& name) {
  if (name == "win") return std::make_unique<WinBot>();
  if (name == "idle") return std::make_unique<IdleBot>();
  return nullptr;
}
