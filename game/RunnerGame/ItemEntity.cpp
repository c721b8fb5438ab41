/*
 * Lets the pet eat a food item once. The trigger contact checks state, layer and position, hands
 * the item to the pet, hides it, and then plays the effect, sound and haptic pulse. ActiveRigid
 * and OnDisactiveRigid switch the item between a solid body and a trigger.
 */
#include "RunnerGame/ItemEntity.h"

#include "Common/Audio.h"
#include "Common/AudioController.h"
#include "Common/DelayDestroy.h"
#include "RunnerGame/PlayerEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DesktopServices.h"

ENGINE_REGISTER_COMPONENT(ItemEntity) {
  ENGINE_FIELD(blockCol);
  ENGINE_FIELD(itemBody);
  ENGINE_FIELD(value);
  ENGINE_FIELD(pickItemFXPref);
}

void ItemEntity::Start() {
  ViewEntity::Start();
  if (node()->childCount() > 0) m_Model = node()->GetChild(0);
}

void ItemEntity::OnTriggerEnter(engine::Collider* other) {
  const LevelContext* lv = level();
  // Leaving State_Normal is what stops a second contact from feeding the pet again.
  if (m_State != State_Normal || !lv || other->node()->layer() != lv->layers.player) return;
  PlayerEntity* player = other->node()->GetComponentInParent<PlayerEntity>();
  // Only a pet arriving from behind eats it, not one that has passed it.
  if (!player || player->transform()->position().z >= transform()->position().z) return;
  // The pet's handler runs while the item is still active and in State_Normal.
  player->OnGetItem(this);
  m_State = State_Getted;
  node()->SetActive(false);

  const engine::Vector3 position = transform()->position();
  if (pickItemFXPref) {
    if (engine::Node* fx = engine::Instantiate(*pickItemFXPref)) {
      fx->AddComponent<DelayDestroy>();
      fx->SetActive(true);
      // The effect is a node of its own, so hiding the item does not hide it. It sits half a unit
      // up and half a unit back, on the side the pet comes from.
      fx->transform()->SetPosition(position + engine::Vector3(0.0f, 0.5f, -0.5f));
    }
  }
  AudioController::instance()->PlayBattleSound(Audio::sound_pick_item, position, 0.5f);
  engine::haptics::Pulse(engine::HapticImpact::Medium);
}

void ItemEntity::ActiveRigid() {
  if (itemBody) itemBody->SetIsKinematic(false);
  if (blockCol) blockCol->SetIsTrigger(false);
}

void ItemEntity::OnDisactiveRigid() {
  if (itemBody) itemBody->SetIsKinematic(true);
  if (blockCol) blockCol->SetIsTrigger(true);
}
