#pragma once
// Warms templates up by building a copy of each once, in the background (one per frame and a
// short interval) or at once, and throwing the copies away shortly after.
#include "Common/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>
#include <vector>

class ResourcesPreloadHelper : public engine::Component {
  ENGINE_COMPONENT(ResourcesPreloadHelper, engine::Component)
 public:
  using Action = std::function<void()>;
  static constexpr float oneItemTime = 1.0f;
  static constexpr float oneItemInterval = 0.1f;

  std::vector<std::string> preloadResPaths;
  engine::Ref<engine::Image> temImg;

  void AddPreloadRes(std::string path) { preloadResPaths.push_back(std::move(path)); }
  // Starts the background preload; `completion` runs n + n x 0.1 real seconds later (n paths),
  // whether or not the preload has finished by then.
  void StartPreload(Action completion);
  void PreloadImmediately(const std::string& path);
  void PreloadImmediately(const std::vector<std::string>& paths);

  void OnDestroy() override;

 private:
  engine::Sequence Preload();
  // Builds a copy under this node, deactivates it and destroys it `lifetime` seconds later.
  void WarmUp(const Prefab<engine::Node>& pref, const std::string& path, float lifetime);

  Action m_OnEnd;
};
