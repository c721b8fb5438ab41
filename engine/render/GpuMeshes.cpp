/*
 * Turns mesh arrays into GL buffers wired into vertex array objects, so a draw only has to bind
 * one VAO. Get finds a mesh's entry by address and runs Upload when the stored revision differs.
 * GetSkinned goes through Get first, then fills position and normal buffers of its own while
 * borrowing the UV, colour and index buffers of that entry. BeginFrame must run once per frame: it
 * advances m_frame, without which a skinned renderer would keep its first pose. The methods issue
 * GL calls, so the context has to be current.
 */
#include "engine/render/GpuMeshes.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderPrograms.h"

#include <cstddef>

namespace engine {

namespace {

// Works on whichever VAO is bound, so the caller binds it first. T must be made of tightly packed
// floats, because its size serves as the stride.
template <class T>
void ArrayAttribute(GlObject& buffer, const std::shared_ptr<GlContext>& context, unsigned location, int components,
                    const std::vector<T>& data) {
  if (data.empty()) {
    buffer.Reset();
    glDisableVertexAttribArray(location);  // the attribute's constant default applies
    return;
  }
  if (!buffer) buffer = GlObject(GlKind::Buffer, context);
  glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(location);
  // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so the bind above has to come
  // first.
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
}

// Binds an existing buffer (or none) to an attribute of the bound VAO.
void SharedAttribute(const GlObject& buffer, unsigned location, int components) {
  if (!buffer) {
    glDisableVertexAttribArray(location);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace

struct GpuMeshes::Skinned {
  Ref<SkinnedMeshRenderer> owner;
  GlObject vao, positions, normals;
  std::uint64_t meshRevision = 0;   // of the mesh the VAO was built over
  std::vector<float> weights;       // the blend-shape weights last uploaded
  std::uint64_t uploadedFrame = 0;  // 0: nothing uploaded since the VAO was built
  // Kept so that repeat calls within a frame can report the same space without skinning again.
  bool worldSpace = false;
};

GpuMeshes::GpuMeshes(std::shared_ptr<GlContext> context) : m_context(std::move(context)) {
  m_streamVao = GlObject(GlKind::VertexArray, m_context);
  m_streamVertices = GlObject(GlKind::Buffer, m_context);
  m_streamIndices = GlObject(GlKind::Buffer, m_context);
  glBindVertexArray(m_streamVao.name());
  glBindBuffer(GL_ARRAY_BUFFER, m_streamVertices.name());
  // The index buffer binding is part of the VAO's state, unlike GL_ARRAY_BUFFER; Stream therefore
  // rebinds only the vertex buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_streamIndices.name());
  const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
  glEnableVertexAttribArray(attribute::kPosition);
  glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(attribute::kUV);
  glVertexAttribPointer(attribute::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(attribute::kColor);
  glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UIVertex, color)));
  glEnableVertexAttribArray(attribute::kArea);
  glVertexAttribPointer(attribute::kArea, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UIVertex, area)));
  glBindVertexArray(0);
}

// Defined here because destroying m_skinned needs the complete Skinned type, which the header only
// declares.
GpuMeshes::~GpuMeshes() = default;

bool GpuMeshes::Upload(GpuMesh& gpu, const Mesh& mesh) {
  // Stored before the check, so a mesh with a problem is not tried and logged again until its
  // revision changes.
  gpu.revision = mesh.revision();
  gpu.drawable = false;
  if (std::string problem = mesh.Problem(); !problem.empty()) {
    log::Error("render: cannot draw mesh '" + mesh.name + "': " + problem);
    return false;
  }
  if (!gpu.vao) gpu.vao = GlObject(GlKind::VertexArray, m_context);
  glBindVertexArray(gpu.vao.name());
  ArrayAttribute(gpu.positions, m_context, attribute::kPosition, 3, mesh.vertices());
  ArrayAttribute(gpu.normals, m_context, attribute::kNormal, 3, mesh.normals());
  ArrayAttribute(gpu.uvs, m_context, attribute::kUV, 2, mesh.uv());
  ArrayAttribute(gpu.colors, m_context, attribute::kColor, 4, mesh.colors());
  if (!gpu.indices) gpu.indices = GlObject(GlKind::Buffer, m_context);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer bind cannot change this VAO.
  glBindVertexArray(0);
  gpu.drawable = true;
  return true;
}

const GpuMesh* GpuMeshes::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  // Creates an empty entry on first sight; its expired source then fails the comparison below.
  // References into an unordered_map survive rehashing, so the returned pointer holds until
  // BeginFrame erases the entry.
  GpuMesh& gpu = m_meshes[mesh.get()];
  // Same address, different mesh: the old one died and this one took its place.
  if (gpu.source.lock() != mesh) {
    gpu = GpuMesh{};
    gpu.source = mesh;
  }
  if (gpu.revision != mesh->revision()) Upload(gpu, *mesh);
  return gpu.drawable ? &gpu : nullptr;
}

namespace {

// Moves blended vertices into world space by their bones. A vertex without usable weights stays
// where the renderer's node puts it.
void Skin(const SkinnedMeshRenderer& renderer, const Mesh& mesh, std::vector<Matrix4x4>& bones,
          std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
  // Needs a bind pose for each bone that is set and a weight entry for each position.
  const Matrix4x4 nodeMatrix = renderer.transform()->localToWorldMatrix();
  bones.resize(renderer.bones().size());
  for (std::size_t j = 0; j < bones.size(); ++j) {
    const Transform* bone = renderer.bones()[j].get();
    // Applied right to left: the bind pose takes a vertex into the bone's space, then the bone
    // takes it to the world. An unset bone acts like the node.
    bones[j] = bone ? bone->localToWorldMatrix() * mesh.bindPoses()[j] : nodeMatrix;
  }
  for (std::size_t v = 0; v < positions.size(); ++v) {
    const BoneWeight& bw = mesh.boneWeights()[v];
    Matrix4x4 m(0.0f);
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
      if (bw.weights[k] <= 0.0f || bw.joints[k] >= bones.size()) continue;
      m += bones[bw.joints[k]] * bw.weights[k];
      total += bw.weights[k];
    }
    // Dividing by the total makes up for skipped or unnormalised influences: weights 0.5 and 0.25
    // total 0.75 and count as 2/3 and 1/3.
    m = total > 1e-6f ? m / total : nodeMatrix;
    positions[v] = Vector3(m * Vector4(positions[v], 1.0f));
    // The 3x3 part leaves out translation, which must not affect a direction. The list may be
    // empty when the mesh has no normals.
    if (v < normals.size()) normals[v] = vec::Normalized(glm::mat3(m) * normals[v]);
  }
}

void Fill(const GlObject& buffer, const std::vector<Vector3>& data) {
  // Without normals there is no buffer to fill. Otherwise the data is replaced under the same
  // name, so the VAO's pointers stay valid.
  if (!buffer) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vector3)), data.data(), GL_DYNAMIC_DRAW);
}

// Copies the renderer's blend-shape weights into `last`; true when they differ from what was there.
bool TakeWeights(const SkinnedMeshRenderer& renderer, std::vector<float>& last) {
  const auto count = static_cast<std::size_t>(renderer.blendShapeCount());
  // A different count is a change in itself. The loop still runs to the end, since each weight
  // must be stored for the next comparison.
  bool changed = last.size() != count;
  last.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    float w = renderer.GetBlendShapeWeight(static_cast<int>(i));
    changed = changed || last[i] != w;
    last[i] = w;
  }
  return changed;
}

}  // namespace

const GlObject* GpuMeshes::GetSkinned(const SkinnedMeshRenderer& renderer, bool& worldSpace) {
  const std::shared_ptr<Mesh>& mesh = renderer.sharedMesh();
  const GpuMesh* base = Get(mesh);
  if (!base) return nullptr;
  auto& slot = m_skinned[renderer.instanceId()];
  if (!slot) slot = std::make_unique<Skinned>();
  Skinned& s = *slot;
  s.owner = const_cast<SkinnedMeshRenderer*>(&renderer);

  // A new revision may have made Upload create or drop the UV and colour buffers this VAO refers
  // to, so the VAO is built anew.
  if (!s.vao || s.meshRevision != mesh->revision()) {
    s.vao = GlObject(GlKind::VertexArray, m_context);
    s.positions = GlObject(GlKind::Buffer, m_context);
    s.normals = mesh->normals().empty() ? GlObject() : GlObject(GlKind::Buffer, m_context);
    s.meshRevision = mesh->revision();
    // m_frame starts at 1, so 0 never matches it and forces a fill below.
    s.uploadedFrame = 0;
    glBindVertexArray(s.vao.name());
    SharedAttribute(s.positions, attribute::kPosition, 3);
    SharedAttribute(s.normals, attribute::kNormal, 3);
    SharedAttribute(base->uvs, attribute::kUV, 2);
    SharedAttribute(base->colors, attribute::kColor, 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, base->indices.name());
    glBindVertexArray(0);
  }
  // Every sub-mesh and every camera of a frame draws the same stream.
  if (s.uploadedFrame == m_frame) {
    worldSpace = s.worldSpace;
    return &s.vao;
  }

  // Bones can move every frame; blend shapes only change with their weights.
  const bool weightsChanged = TakeWeights(renderer, s.weights);
  worldSpace = s.worldSpace = renderer.HasSkin();
  // Without a skin and with steady weights, a stream filled in frame 5 is left as it is in frame
  // 6.
  if (worldSpace || s.uploadedFrame == 0 || weightsChanged) {
    const auto& blended = renderer.BlendedVertices();
    if (worldSpace) {
      // Copied because Skin transforms in place and the blended arrays are only read here.
      m_skinPositions = blended.positions;
      m_skinNormals = blended.normals;
      Skin(renderer, *mesh, m_bones, m_skinPositions, m_skinNormals);
      Fill(s.positions, m_skinPositions);
      Fill(s.normals, m_skinNormals);
    } else {
      Fill(s.positions, blended.positions);
      Fill(s.normals, blended.normals);
    }
  }
  // Set even when nothing was filled, so further calls this frame return early.
  s.uploadedFrame = m_frame;
  return &s.vao;
}

void GpuMeshes::BeginFrame() {
  ++m_frame;
  // The weak source does not keep a mesh alive; erasing its entry releases the GL objects with it.
  std::erase_if(m_meshes, [](const auto& entry) { return entry.second.source.expired(); });
  std::erase_if(m_skinned, [](const auto& entry) { return !entry.second->owner; });
}

void GpuMeshes::Stream(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(m_streamVao.name());
  glBindBuffer(GL_ARRAY_BUFFER, m_streamVertices.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UIVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // Goes into the index buffer held by the stream VAO, which is why that VAO is bound first.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

}  // namespace engine
