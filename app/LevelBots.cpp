#include "LevelBots.h"

#include "TapFinger.h"

#include "RunnerGame/BlockEntity.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/ItemEntity.h"
#include "RunnerGame/MBattle3DScene.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"
#include "RunnerGame/ResultTrigger.h"
#include "RunnerGame/SpringPlateEntity.h"
#include "RunnerGame/TripEntity.h"
#include "RunnerGame/WeightRules.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr int kFinger = TapFinger::kFinger;
constexpr int kTapFrames = TapFinger::kTapFrames;  // well inside the attack button's 0.15 s

// One touch on the steering pad to start the run, then hands off: the pet runs straight and never
// attacks.
class IdleBot final : public LevelBot {
 public:
  void Feed(engine::World&, engine::InputSystem& input, MBattleController&, const HudPoints& hud) override {
    if (m_touched || !hud.pad) return Lift(input);
    input.PointerDown(kFinger, *hud.pad);
    m_touched = true;
    m_at = *hud.pad;
    m_down = true;
  }
  void Lift(engine::InputSystem& input) override {
    if (m_down) input.PointerUp(kFinger, m_at);
    m_down = false;
  }

 private:
  bool m_touched = false;
  bool m_down = false;
  engine::Vector2 m_at{0.0f};
};

// Reads the next row of pieces ahead, steers to the lane where nothing heavier waits (eating on
// the way), and at the boss taps the attack button as fast as a tap counts.
class WinBot final : public LevelBot {
 public:
  void Feed(engine::World& world, engine::InputSystem& input, MBattleController& level, const HudPoints& hud) override {
    const long next = world.time().frameCount + 1;
    PlayerEntity* pet = level.me();
    if (!pet) return;
    if (hud.attack) return Attack(next, input, *hud.attack);
    if (!m_down) {
      if (!hud.pad || m_fought) return;
      m_press = *hud.pad;
      input.PointerDown(kFinger, m_press);
      m_down = true;
      m_fingerX = m_press.x;
      return;
    }
    const engine::Vector3 at = pet->transform()->position();
    const float vx = m_hasLast ? (at.x - m_lastX) * 60.0f : 0.0f;
    m_lastX = at.x;
    m_hasLast = true;
    const float target = ChooseLane(level, *pet, at);
    float dx = std::clamp((target - at.x) * kGain - vx * kDamping, -100.0f, 100.0f);
    if (std::abs(dx) < 20.0f && std::abs(target - at.x) > 0.15f) dx = std::copysign(20.0f, target - at.x);
    const float fingerX = m_press.x + dx;
    if (fingerX != m_fingerX) {
      input.PointerMove(kFinger, {fingerX, m_press.y});
      m_fingerX = fingerX;
    }
  }

  void Lift(engine::InputSystem& input) override {
    if (m_down) input.PointerUp(kFinger, m_tapping ? m_tapPoint : engine::Vector2(m_fingerX, m_press.y));
    m_down = false;
  }

 private:
  static constexpr float kGain = 90.0f;     // pixels of finger per metre off the lane
  static constexpr float kDamping = 25.0f;  // pixels per metre a second of sideways speed
  static constexpr float kLaneGap = 2.0f;
  static constexpr float kRunSpeed = 3.0f;  // the pet's run speed out of fever
  static constexpr int kTapEvery = 12;

  // What a piece does to a pet that runs through it: food and trips change the fat, enemies and
  // blocks are fights won at `beatenBy` kilograms or more.
  // Heavier than any pet: a piece to keep off.
  static constexpr float kNever = 1e9f;

  struct Piece {
    float x, z;
    float fat = 0.0f;
    float beatenBy = 0.0f;  // 0: no fight
    bool moving = false;
    float halfWidth = 0.5f;  // of its collider
  };
  // The steering finger comes off the pad, then taps the attack button as fast as a tap counts.
  void Attack(long next, engine::InputSystem& input, engine::Vector2 button) {
    m_fought = true;
    if (m_down && !m_tapping) {
      Lift(input);
      m_tapAt = next + 1;
    } else if (!m_tapping && next >= m_tapAt) {
      m_tapPoint = button;
      input.PointerDown(kFinger, m_tapPoint);
      m_down = m_tapping = true;
      m_tapAt = next + kTapFrames;
    } else if (m_tapping && next >= m_tapAt) {
      Lift(input);
      m_tapping = false;
      m_tapAt = next + kTapEvery;
    }
  }

  // Everything on the logic-items node still ahead of a pet at z, nearest first, into m_pieces. A
  // fight stays in view until the pet is well past it: an enemy's trigger reaches behind its body.
  void PiecesAhead(MBattleController& level, float z) {
    std::vector<Piece>& out = m_pieces;
    out.clear();
    auto* scene = level.MBattle3DScene();
    engine::Transform* items = scene ? scene->logicItemsParent() : nullptr;
    if (!items) return;
    items->node()->GetComponentsInChildren(m_entities);
    for (ViewEntity* e : m_entities) {
      const engine::Vector3 p = e->transform()->position();
      if (p.z < z - 2.5f) continue;
      const std::size_t before = out.size();
      if (typeid(*e) == typeid(EnemyEntity)) {
        auto* enemy = static_cast<EnemyEntity*>(e);
        if (!enemy->dead()) out.push_back({p.x, p.z, 0.0f, enemy->weight(), enemy->moveHorizontal});
      } else if (auto* block = dynamic_cast<BlockEntity*>(e)) {
        if (!block->destroyed()) out.push_back({p.x, p.z, 0.0f, block->weight});
      } else if (auto* food = dynamic_cast<ItemEntity*>(e)) {
        if (food->node()->activeInHierarchy()) out.push_back({p.x, p.z, food->value});
      } else if (dynamic_cast<TripEntity*>(e)) {
        out.push_back({p.x, p.z, 0.0f, kNever});
      } else if (auto* pit = dynamic_cast<ResultTrigger*>(e); pit && !pit->win) {
        out.push_back({p.x, p.z, 0.0f, kNever});  // a water pit: the run ends in it
      }
      // A block or a pit is as wide as its collider; a role's trigger reaches wider than its body.
      if (out.size() > before && out.back().beatenBy == 0.0f && p.z < z - 0.3f) out.pop_back();
      if (out.size() == before || !(dynamic_cast<BlockEntity*>(e) || dynamic_cast<ResultTrigger*>(e))) continue;
      if (auto* col = e->node()->GetComponentInChildren<engine::Collider>()) {
        const engine::Bounds b = col->bounds();
        out.back().x = b.center.x;
        out.back().halfWidth = b.extents.x;
      }
    }
    // A spring throws the pet down the track where no plan can follow.
    items->node()->GetComponentsInChildren(m_springs);
    for (SpringPlateEntity* spring : m_springs) {
      const engine::Vector3 p = spring->transform()->position();
      if (p.z >= z - 0.3f) out.push_back({p.x, p.z, 0.0f, kNever});
    }
    std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.z < b.z; });
  }

  // The lane to hold for the nearest row ahead: the first step of the path through the rows that
  // stays alive and ends heaviest (a heavier pet is never worse off: it beats more, boss included).
  float ChooseLane(MBattleController& level, PlayerEntity& pet, engine::Vector3 at) {
    const ::MBattleDataConfig* config = level.MBattleDataConfig();
    const float cut = config ? config->attackCutFatBase : 0.0f;
    PiecesAhead(level, at.z);
    // Rows: runs of pieces closer than two metres along the track, as where each one starts.
    m_rowStarts.clear();
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
      if (m_rowStarts.empty() || m_pieces[i].z - m_pieces[m_rowStarts.back()].z > 2.0f) m_rowStarts.push_back(i);
    m_rowStarts.push_back(m_pieces.size());
    const std::size_t rowCount = m_rowStarts.size() - 1;
    auto row = [&](std::size_t r) {
      return std::span<const Piece>(m_pieces.data() + m_rowStarts[r], m_rowStarts[r + 1] - m_rowStarts[r]);
    };
    // Past the last row the boss waits: meet it head on.
    BossEntity* boss = level.boss();
    if (rowCount == 0 && boss && !boss->dead()) return m_lane = boss->transform()->position().x;
    if (rowCount == 0) return m_lane;
    const float centre = (level.minX() + level.maxX()) * 0.5f;
    const float lanes[] = {centre - kLaneGap, centre, centre + kLaneGap};
    constexpr float kDead = -1.0f;
    // fat[l]: the most fat a pet can have after the row in lane l (kDead when no path lives).
    std::array<float, 3> fat{}, first{};
    // Metres sideways per metre ahead: the sideways speed is the same at any run speed.
    const float reach = 0.6f * std::min(1.0f, kRunSpeed / std::max(pet.speed(), 0.1f));
    // Fever knocks out the enemies and blocks the pet touches, without a fight, for as far as it
    // lasts; pits, trips and springs still catch the ball on the track.
    const float feverUntil = pet.fever() ? at.z + pet.feverProgress() * pet.feverTime() * pet.speed() : at.z;
    for (std::size_t r = 0; r < rowCount; ++r) {
      std::array<float, 3> next{kDead, kDead, kDead}, nextFirst{};
      for (int l = 0; l < 3; ++l) {
        // Where the pet can be by this row: the first row must be reachable from where it runs.
        for (int from = 0; from < 3; ++from) {
          float f;
          if (r == 0) {
            const float dz = row(0).front().z - at.z;
            if (std::abs(lanes[l] - at.x) > std::max(0.6f, dz * reach - 0.4f)) continue;
            f = pet.fatValue();
          } else {
            const float dz = row(r).front().z - row(r - 1).front().z;
            if (fat[from] == kDead || std::abs(lanes[l] - lanes[from]) > dz * reach) continue;
            f = fat[from];
          }
          bool alive = true;
          for (const Piece& p : row(r)) {
            // The pet is about a metre wide; a patrol may step into the next lane.
            if (std::abs(p.x - lanes[l]) > p.halfWidth + (p.moving ? 1.6f : 0.45f)) continue;
            if (p.beatenBy > 0.0f) {
              if (p.z < feverUntil && p.beatenBy < kNever) continue;
              f = WeightRules::FatAfterAttack(f, cut);
              if (!WeightRules::PetWins(WeightRules::WeightOf(f), p.beatenBy)) alive = false;
            } else {
              f = WeightRules::FatAfterMeal(f, p.fat);
            }
          }
          if (!alive || f <= next[l]) continue;
          next[l] = f;
          nextFirst[l] = r == 0 ? lanes[l] : first[from];
        }
      }
      if (std::all_of(next.begin(), next.end(), [](float f) { return f == kDead; })) break;
      fat = next;
      first = nextFirst;
    }
    float best = m_lane, bestFat = kDead;
    for (int l = 0; l < 3; ++l) {
      // Ties go to the lane nearest the pet.
      const bool better = fat[l] > bestFat + 1e-4f ||
                          (std::abs(fat[l] - bestFat) <= 1e-4f && std::abs(first[l] - at.x) < std::abs(best - at.x));
      if (fat[l] != kDead && better) bestFat = fat[l], best = first[l];
    }
    m_lane = best;
    return best;
  }

  bool m_down = false;
  bool m_tapping = false;  // the finger down is a tap on the attack button
  bool m_fought = false;   // the boss fight has begun: the pad is done with
  engine::Vector2 m_press{0.0f};
  engine::Vector2 m_tapPoint{0.0f};
  float m_fingerX = 0.0f;
  float m_lane = 0.0f;
  float m_lastX = 0.0f;
  bool m_hasLast = false;
  long m_tapAt = 0;  // the frame of the next press or release of the attack button
  // Scratch of each frame's plan, kept so that planning allocates nothing once it has grown.
  std::vector<Piece> m_pieces;
  std::vector<std::size_t> m_rowStarts;
  std::vector<ViewEntity*> m_entities;
  std::vector<SpringPlateEntity*> m_springs;
};

}  // namespace

std::unique_ptr<LevelBot> LevelBot::Create(const std::string& name) {
  if (name == "win") return std::make_unique<WinBot>();
  if (name == "idle") return std::make_unique<IdleBot>();
  return nullptr;
}
