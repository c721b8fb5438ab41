#include "engine/ui/GraphicRaycaster.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GraphicRaycaster, "GraphicRaycaster") {}

GraphicRaycaster::GraphicRaycaster() { SetReceivesFrameHooks(false); }

}  // namespace engine
