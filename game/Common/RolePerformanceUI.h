#pragma once
// On a raw image of a menu: makes one model viewer scene, shows what its camera draws, and passes
// the image's pointer events on to it so the player can turn the model.
#include "Common/ModelShowScene.h"
#include "Common/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <memory>

class RolePerformanceUI : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IDragHandler {
  ENGINE_COMPONENT(RolePerformanceUI, engine::Component)
 public:
  static constexpr float kReleaseTime = 0.2f;

  std::shared_ptr<engine::Template> modelShowScenePref;
  engine::Ref<engine::Transform> modelSceneParent;

  // The viewer, made from modelShowScenePref at `position` the first time; null when it cannot be.
  ModelShowScene* GetModelShowScene(engine::Vector3 position);
  ModelShowScene* modelShowScene() const { return m_ModelShowScene.get(); }

  void Init(int roleId, int skinIndex, engine::Vector3 position);
  void ShowGo(engine::Node* object, engine::Vector3 position);
  void Release(std::function<void()> onEnd);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

 private:
  void ShowTexture();

  engine::Ref<ModelShowScene> m_ModelShowScene;
};
