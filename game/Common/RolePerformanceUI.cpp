/*
 * Connects a menu image to a model viewer that is created on first demand. Init and ShowGo both
 * fetch the viewer, fill it and then show its render texture on the image. Pointer events and
 * Release go to the viewer once it exists.
 */
#include "Common/RolePerformanceUI.h"

#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/RawImage.h"

ENGINE_REGISTER_COMPONENT(RolePerformanceUI) {
  ENGINE_FIELD(modelShowScenePref);
  ENGINE_FIELD(modelSceneParent);
}

ModelShowScene* RolePerformanceUI::GetModelShowScene(engine::Vector3 position) {
  // An existing viewer is returned where it stands; position counts just when one is created.
  if (m_ModelShowScene) return m_ModelShowScene.get();
  if (!modelShowScenePref) {
    GameDebug::LogError("RolePerformanceUI: no modelShowScenePref on " + node()->name());
    return nullptr;
  }
  engine::Node* scene = engine::Instantiate(*modelShowScenePref, modelSceneParent ? modelSceneParent->node() : nullptr);
  if (!scene) return nullptr;
  scene->transform()->SetPosition(position);
  m_ModelShowScene = scene->GetComponent<ModelShowScene>();
  if (!m_ModelShowScene) GameDebug::LogError("RolePerformanceUI: the viewer template has no ModelShowScene");
  return m_ModelShowScene.get();
}

// Does nothing without a RawImage on this node or before a viewer exists.
void RolePerformanceUI::ShowTexture() {
  auto* raw = node()->GetComponent<engine::RawImage>();
  if (raw && m_ModelShowScene) raw->SetRenderTexture(m_ModelShowScene->renderTex());
}

void RolePerformanceUI::Init(int roleId, int skinIndex, engine::Vector3 position) {
  ModelShowScene* scene = GetModelShowScene(position);
  if (!scene) return;
  scene->Init(roleId, skinIndex);
  ShowTexture();
}

void RolePerformanceUI::ShowGo(engine::Node* object, engine::Vector3 position) {
  ModelShowScene* scene = GetModelShowScene(position);
  if (!scene) return;
  scene->ShowGo(object);
  ShowTexture();
}

// With no viewer there is nothing to wait for, so onEnd runs at once and a caller waiting on it
// still continues.
void RolePerformanceUI::Release(std::function<void()> onEnd) {
  if (m_ModelShowScene)
    m_ModelShowScene->Release(kReleaseTime, std::move(onEnd));
  else if (onEnd)
    onEnd();
}

// Events that arrive before the first Init or ShowGo are dropped.
void RolePerformanceUI::OnPointerDown(engine::PointerEventData& e) {
  if (m_ModelShowScene) m_ModelShowScene->OnPointerDown(e);
}

void RolePerformanceUI::OnPointerUp(engine::PointerEventData& e) {
  if (m_ModelShowScene) m_ModelShowScene->OnPointerUp(e);
}

void RolePerformanceUI::OnDrag(engine::PointerEventData& e) {
  if (m_ModelShowScene) m_ModelShowScene->OnDrag(e);
}
