// Behaviour of the pet showcase scene: loads a role's model template below its node, then plays
// the role's action types one after another and, every few actions, shows the next skin, while
// the body slowly fattens and slims through its blend shapes. The schedule depends only on the
// clock, so a headless run of N frames always ends on the same action and skin.
#include "Common/ActionType.h"
#include "Common/ResourceManager.h"
#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// What the showcase plays; Fever is the game's fever spin rather than an action type of its own.
enum class Show { Idle, Run, LightAttack, HeavyAttack, Hurt, Win, Leisure, Jump, Fever, Die };
constexpr std::array kShows = {Show::Idle, Show::Run,     Show::LightAttack, Show::HeavyAttack, Show::Hurt,
                               Show::Win,  Show::Leisure, Show::Jump,        Show::Fever,       Show::Die};

class PetShowcase : public engine::Component {
  ENGINE_COMPONENT(PetShowcase, engine::Component)
 public:
  void Start() override {
    engine::Component::Start();
    m_Role = ResourceManager::LoadRoleTemplate(roleId).Instantiate(node());
  }

  void Update() override {
    engine::Component::Update();
    RoleCtrl* role = m_Role.get();
    if (!role) return;
    m_Time += engine::Time::deltaTime();
    const int step = static_cast<int>(m_Time / actionSeconds);
    const int skin = (step / actionsPerSkin) % skinCount;
    const int shown = step % static_cast<int>(kShows.size());
    if (shown != m_Shown && m_Shown >= 0 && kShows[m_Shown] == Show::Fever) EndFever(*role);
    if (skin != m_Skin) {
      m_Skin = skin;
      role->InitSkin(skin);
      m_Shown = -1;  // the new model starts from its default state
    }
    if (shown != m_Shown) {
      m_Shown = shown;
      Play(*role, kShows[shown]);
    }
    if (kShows[shown] == Show::Fever) Spin(*role);
    Fatten(*role);
  }

 private:
  static void Play(RoleCtrl& role, Show show) {
    RoleAnim* anim = role.roleAnim();
    if (!anim) return;
    switch (show) {
      case Show::Idle: anim->PlayAnim(ActionType::Idle); break;
      case Show::Run: anim->PlayAnim(ActionType::Run); break;
      case Show::Win: anim->PlayAnim(ActionType::Win); break;
      case Show::Die: anim->PlayAnim(ActionType::Die); break;
      case Show::Fever: anim->SetAnimatorInteger(RoleAnim::State_Name, 9); break;
      case Show::LightAttack: PlayFromIdle(*anim, ActionType::LightAttack); break;
      case Show::HeavyAttack: PlayFromIdle(*anim, ActionType::HeavyAttack); break;
      case Show::Hurt: PlayFromIdle(*anim, ActionType::Hurt); break;
      case Show::Leisure: PlayFromIdle(*anim, ActionType::Leisure); break;
      case Show::Jump: PlayFromIdle(*anim, ActionType::Jump); break;
    }
  }

  // One-shot actions return to idle, not to whatever looping state came before them.
  static void PlayFromIdle(RoleAnim& anim, ActionType action) {
    anim.Idle();
    anim.PlayAnim(action);
  }

  // As the game's fever: the model, curled into a ball round its origin, rolls about its x axis
  // with the role lifted off the ground.
  void Spin(RoleCtrl& role) {
    engine::Node* model = role.Model();
    if (!model) return;
    role.transform()->SetLocalPosition({0.0f, 0.55f, 0.0f});
    model->transform()->Rotate({spinDegreesPerSecond * engine::Time::deltaTime(), 0.0f, 0.0f}, true);
  }

  static void EndFever(RoleCtrl& role) {
    role.transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (engine::Node* model = role.Model()) model->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (RoleAnim* anim = role.roleAnim()) anim->Idle();
  }

  // Weight from 100 up to 100 + maxOverWeight kg and back over each skin's turn, shown as the pet
  // shows it: blend shape 0 up to 100, the rest on shape 1.
  void Fatten(RoleCtrl& role) {
    engine::Node* model = role.Model();
    auto* body = model ? model->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    if (!body || body->blendShapeCount() < 2) return;
    const float period = actionSeconds * static_cast<float>(actionsPerSkin);
    const float phase = std::fmod(m_Time, period) / period;
    const float overWeight = maxOverWeight * 0.5f * (1.0f - std::cos(phase * 2.0f * 3.14159265f));
    body->SetBlendShapeWeight(0, std::min(overWeight, 100.0f));
    body->SetBlendShapeWeight(1, std::max(overWeight - 100.0f, 0.0f));
  }

  int roleId = 1;
  int skinCount = 3;
  float actionSeconds = 1.5f;
  int actionsPerSkin = 3;
  float maxOverWeight = 150.0f;
  float spinDegreesPerSecond = 720.0f;

  engine::Ref<RoleCtrl> m_Role;
  float m_Time = 0.0f;
  int m_Skin = -1;
  int m_Shown = -1;
};
ENGINE_REGISTER_COMPONENT(PetShowcase) {
  ENGINE_FIELD(roleId);
  ENGINE_FIELD(skinCount);
  ENGINE_FIELD(actionSeconds);
  ENGINE_FIELD(actionsPerSkin);
  ENGINE_FIELD(maxOverWeight);
  ENGINE_FIELD(spinDegreesPerSecond);
}

}  // namespace
