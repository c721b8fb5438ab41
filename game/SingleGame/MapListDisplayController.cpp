#include "SingleGame/MapListDisplayController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MapListDisplayController) {}

double MapListDisplayController::lastRequestMapListTime() { return 0; }
void MapListDisplayController::set_lastRequestMapListTime(double) {}
void MapListDisplayController::Init(std::shared_ptr<MapListPanelData> data) { m_Data = std::move(data); }
void MapListDisplayController::WillLoadView(LoadCompletion completion) {
  ViewController::WillLoadView(std::move(completion));
}
void MapListDisplayController::WillHideView() {}
void MapListDisplayController::OnViewDelete() {}
void MapListDisplayController::OnDestroy() { ViewController::OnDestroy(); }
void MapListDisplayController::OnSelectItem(MapListItem*) {}
void MapListDisplayController::OnClickGoBack() {}
