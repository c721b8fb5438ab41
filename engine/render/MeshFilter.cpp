/*
 * Registers the component and exposes its mesh to reflection as "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter) { f("mesh", &MeshFilter::m_Mesh); }

}  // namespace engine
