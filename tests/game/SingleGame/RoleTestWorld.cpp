/*
 * Registers the two test components, with nothing in their bodies.
 */
#include "RoleTestWorld.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(RoleTestsBattle) {}
ENGINE_REGISTER_COMPONENT(RoleTestsRole) {}
