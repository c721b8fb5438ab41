#include "GameCommon/ResourcesPreloadHelper.h"

#include "Common/ResourceManager.h"
#include "EngineUtilities/DoActionDelay.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(ResourcesPreloadHelper) {
  ENGINE_FIELD(preloadResPaths);
  ENGINE_FIELD(temImg);
}

void ResourcesPreloadHelper::StartPreload(Action completion) {
  m_OnEnd = std::move(completion);
  StartSequence(Preload());
  const float n = static_cast<float>(preloadResPaths.size());
  // Timed on its own: the completion does not wait for the preload to get through the list.
  engine::Ref<ResourcesPreloadHelper> self(this);
  // Five paths give 5 x 1.0 + 5 x 0.1 = 5.5 seconds, and an empty list gives a delay of 0. The
  // reference is checked when the timer fires because the helper may be gone by then.
  DoActionDelay::DelayAction(n * oneItemTime + n * oneItemInterval, [self] {
    if (!self || !self->m_OnEnd) return;
    // The slot is cleared before the call, so the completion runs once and may itself start
    // another preload without its new completion being wiped.
    Action onEnd = std::move(self->m_OnEnd);
    self->m_OnEnd = nullptr;
    onEnd();
  });
}

engine::Sequence ResourcesPreloadHelper::Preload() {
  for (std::size_t i = 0; i < preloadResPaths.size(); ++i) {
    // A copy, because the list may grow or change while the sequence is suspended.
    const std::string path = preloadResPaths[i];
    auto pref = ResourceManager::Load<engine::Node>(path);
    // Puts the load and the instantiation in different frames.
    co_await engine::WaitNextFrame{};
    if (!pref) {
      GameDebug::LogError("pref == null preloadResPaths[i]:" + path);
      continue;
    }
    WarmUp(pref, path, 1.0f);
    co_await engine::WaitSeconds{oneItemInterval};
  }
}

void ResourcesPreloadHelper::PreloadImmediately(const std::string& path) {
  // Naming the vector type picks the list overload; passing the path itself would call this method
  // again.
  PreloadImmediately(std::vector<std::string>{path});
}

void ResourcesPreloadHelper::PreloadImmediately(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    auto pref = ResourceManager::Load<engine::Node>(path);
    if (!pref) {
      GameDebug::LogError("pref == null paths[i]:" + path);
      continue;
    }
    // Copies made at once live 0.4 s, against 1 s for those of the background preload.
    WarmUp(pref, path, 0.4f);
  }
}

void ResourcesPreloadHelper::WarmUp(const Prefab<engine::Node>& pref, const std::string& path, float lifetime) {
  GameDebug::LogShowy("预加载：" + path);
  engine::Node* copy = pref.Instantiate(node());
  if (!copy) return;
  copy->SetActive(false);
  world().Destroy(copy, lifetime);
}

void ResourcesPreloadHelper::OnDestroy() {
  if (temImg) world().Destroy(temImg->node());
  // A timer still running then finds no completion to call.
  m_OnEnd = nullptr;
  Component::OnDestroy();
}
