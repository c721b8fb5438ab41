#include "RunnerGame/MMapListViewController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MMapListViewController) {}

void MMapListViewController::OnClickGoBack() {}
