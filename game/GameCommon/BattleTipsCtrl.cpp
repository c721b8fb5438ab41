/*
 * Shows toasts by id from a WidgetCache on its own node: ShowTips first looks for a showing tip
 * that outranks the request, then hides the others and fetches or creates its own. HideTips works
 * only on tips already cached and creates none.
 */
#include "GameCommon/BattleTipsCtrl.h"

#include "EngineUtilities/ComponentExt.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleTipsCtrl) { ENGINE_FIELD(battleTipsPref); }

void BattleTipsCtrl::Awake() {
  engine::Component::Awake();
  Cache();
}

WidgetCache* BattleTipsCtrl::Cache() {
  if (!m_WidgetCache) m_WidgetCache = GetOrAddComponent<WidgetCache>(node());
  return m_WidgetCache.get();
}

ToastTips* BattleTipsCtrl::ShowTips(const std::string& id, int priority, const std::string& content) {
  auto& dict = Cache()->GetDict<ToastTips>();
  for (auto& [key, obj] : dict) {
    if (key == id || !obj) continue;
    ToastTips* other = obj->GetComponent<ToastTips>();
    // The comparison is strict: against a showing tip of priority 5, a request of 3 returns null
    // and one of 5 replaces it. Refusing in this first pass, before anything is hidden, leaves the
    // tips as they were.
    if (other && other->isShowing() && other->Priority() > priority) return nullptr;
  }
  for (auto& [key, obj] : dict) {
    if (key == id || !obj) continue;
    ToastTips* other = obj->GetComponent<ToastTips>();
    if (other && other->isShowing()) other->Hide();
  }
  bool newObj = false;
  ToastTips* tips = Cache()->GetCache<ToastTips>(battleTipsPref.get(), id, newObj);
  if (!tips) return nullptr;
  tips->transform()->SetParent(transform(), false);
  tips->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  // A tip already showing under this id keeps its content and priority.
  if (tips->isShowing()) return tips;
  tips->node()->SetActive(true);
  tips->Show();
  tips->set_Priority(priority);
  tips->SetContent(content);
  return tips;
}

void BattleTipsCtrl::HideTips(const std::string& id) {
  auto& dict = Cache()->GetDict<ToastTips>();
  auto it = dict.find(id);
  if (it == dict.end() || !it->second) return;
  ToastTips* tips = it->second->GetComponent<ToastTips>();
  if (tips && tips->isShowing()) tips->Hide();
}
