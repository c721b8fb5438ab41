#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, "MeshFilter") { f("mesh", &MeshFilter::m_Mesh); }

}  // namespace engine
