/*
 * Drives the fever gauge from the pet's state every frame. Until Init supplies a level with a pet,
 * Update leaves the slider and both looks as they are.
 */
#include "RunnerGame/FeverProgressUI.h"

#include "RunnerGame/PlayerEntity.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(FeverProgressUI) {
  ENGINE_FIELD(progress);
  ENGINE_FIELD(normalGo);
  ENGINE_FIELD(feverGo);
}

namespace {
void SetActive(engine::Node* obj, bool active) {
  // Update asks for a look every frame, so the node is switched only on a real change.
  if (obj && obj->activeSelf() != active) obj->SetActive(active);
}
}  // namespace

void FeverProgressUI::Awake() {
  engine::Component::Awake();
  if (!progress) progress = node()->GetComponent<engine::Slider>();
}

void FeverProgressUI::Init(std::shared_ptr<const LevelContext> level) {
  m_Level = std::move(level);
  if (progress) progress->SetValue(0.0f);
}

void FeverProgressUI::Update() {
  engine::Component::Update();
  PlayerEntity* pet = m_Level ? m_Level->pet.get() : nullptr;
  if (!pet) return;
  if (pet->fever())
    ShowFever();
  else
    ShowNormal();
  // Closes a tenth of the remaining gap each frame: from 0 towards 1 the slider reads 0.1, then
  // 0.19, then 0.271.
  if (progress) progress->SetValue(engine::mathf::Lerp(progress->value(), pet->feverProgress(), followRate));
}

void FeverProgressUI::ShowNormal() {
  SetActive(normalGo.get(), true);
  SetActive(feverGo.get(), false);
}

void FeverProgressUI::ShowFever() {
  SetActive(normalGo.get(), false);
  SetActive(feverGo.get(), true);
}
