#pragma once
// The HUD's toast tips by id: one tip shows at a time, and a tip of higher priority keeps a lower
// one from replacing it.
#include "Common/WidgetCache.h"
#include "GameCommon/ToastTips.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <string>

class BattleTipsCtrl : public engine::Component {
  ENGINE_COMPONENT(BattleTipsCtrl, engine::Component)
 public:
  engine::Ref<engine::Node> battleTipsPref;  // a template object with a ToastTips

  void Awake() override;
  // The tip shown for `id`; none when a showing tip of another id has a higher priority.
  ToastTips* ShowTips(const std::string& id, int priority, const std::string& content);
  void HideTips(const std::string& id);

 private:
  WidgetCache* Cache();

  engine::Ref<WidgetCache> m_WidgetCache;
};
