/*
 * Registers the component with no reflected fields, as it declares none.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GraphicRaycaster) {}

}  // namespace engine
