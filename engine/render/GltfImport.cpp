// glTF 2.0 import through tinygltf: reads the file, then converts its meshes, materials, skins and
// nodes into a Model in engine conventions (Model.h explains the conversion).
#include "engine/base/Log.h"
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <numeric>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Images stay undecoded: the material keeps the path and the renderer loads the texture itself.
bool KeepImageUndecoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                        void*) {
  return true;
}

// x -> -x turns glTF's right-handed frame into the engine's left-handed one.
Vector3 Mirror(const Vector3& v) { return {-v.x, v.y, v.z}; }
Quaternion Mirror(const Quaternion& q) { return Quaternion(q.w, q.x, -q.y, -q.z); }
Matrix4x4 Mirror(const Matrix4x4& m) {
  Matrix4x4 s(1.0f);
  s[0][0] = -1.0f;
  return s * m * s;
}

Matrix4x4 MatrixOf(const double* v) {
  float f[16];
  for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(v[i]);
  return glm::make_mat4(f);  // both column-major
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Accessors without a buffer view are zeros under sparse values; a count past this is a corrupt
// file, not a model, and must not reach the allocator.
constexpr std::size_t kMaxUnbackedElements = std::size_t(1) << 24;

template <class T>
T ReadAs(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Normalised integers scale to [0, 1] or [-1, 1].
template <class T>
double Integer(const unsigned char* p, bool normalized) {
  const double v = ReadAs<T>(p);
  return normalized ? std::max(v / std::numeric_limits<T>::max(), -1.0) : v;
}

// One component of an accessor element as a number.
double ComponentValue(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return Integer<std::int8_t>(p, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Integer<std::uint8_t>(p, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return Integer<std::int16_t>(p, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Integer<std::uint16_t>(p, normalized);
    case TINYGLTF_COMPONENT_TYPE_INT: return ReadAs<std::int32_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<std::uint32_t>(p);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(p);
    case TINYGLTF_COMPONENT_TYPE_DOUBLE: return ReadAs<double>(p);
  }
  return 0.0;
}

class Importer {
 public:
  Importer(const tinygltf::Model& gltf, std::string source, std::string folder)
      : m_gltf(gltf), m_source(std::move(source)), m_folder(std::move(folder)) {}

  bool Run(Model& out) {
    for (std::size_t i = 0; i < m_gltf.materials.size(); ++i) out.materials.push_back(ImportMaterial(int(i)));
    for (std::size_t i = 0; i < m_gltf.meshes.size(); ++i) {
      Model::ModelMesh mesh;
      if (!ImportMesh(int(i), mesh)) return false;
      out.meshes.push_back(std::move(mesh));
    }
    for (const tinygltf::Skin& s : m_gltf.skins) {
      Model::Skin skin;
      if (!ImportSkin(s, skin)) return false;
      out.skins.push_back(std::move(skin));
    }
    for (std::size_t i = 0; i < m_gltf.nodes.size(); ++i) {
      Model::ModelNode node;
      if (!ImportNode(int(i), node)) return false;
      out.nodes.push_back(std::move(node));
    }
    // A skin's inverse bind matrices travel with the mesh it deforms.
    for (const Model::ModelNode& n : out.nodes)
      if (n.mesh >= 0 && n.skin >= 0 && out.meshes[n.mesh].mesh->bindPoses().empty())
        out.meshes[n.mesh].mesh->SetBindPoses(out.skins[n.skin].inverseBindMatrices);
    return ImportRoots(out.roots);
  }

 private:
  bool Fail(const std::string& what) const {
    log::Error("model " + m_source + ": " + what);
    return false;
  }
  void Warn(const std::string& what) const { log::Warning("model " + m_source + ": " + what); }
  template <class List>
  bool InRange(int index, const List& list) const {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
  }

  // `count` elements of `elementSize` bytes, `stride` apart, from `offset` into a buffer view;
  // null when they do not fit inside the view and its buffer.
  const unsigned char* Span(int viewIndex, std::size_t offset, std::size_t stride, std::size_t count,
                            std::size_t elementSize) const {
    if (!InRange(viewIndex, m_gltf.bufferViews)) return nullptr;
    const tinygltf::BufferView& view = m_gltf.bufferViews[viewIndex];
    if (!InRange(view.buffer, m_gltf.buffers)) return nullptr;
    const tinygltf::Buffer& buffer = m_gltf.buffers[view.buffer];
    // Subtractions only: counts and offsets come from the file and may be near the top of size_t.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset) return nullptr;
    if (count > 0 && (offset > view.byteLength || elementSize > view.byteLength - offset ||
                      count - 1 > (view.byteLength - offset - elementSize) / stride))
      return nullptr;
    return buffer.data.data() + view.byteOffset + offset;
  }

  // An accessor's elements, `components` numbers each (flattened), sparse substitutions applied.
  bool Read(int index, int components, const std::string& what, std::vector<double>& out) const {
    if (!InRange(index, m_gltf.accessors)) return Fail(what + " refers to a missing accessor");
    const tinygltf::Accessor& a = m_gltf.accessors[index];
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (have != components || size <= 0)
      return Fail(what + " has " + std::to_string(have) + " components per element, expected " +
                  std::to_string(components));
    const std::size_t count = a.count;
    const unsigned char* data = nullptr;
    int stride = 0;
    if (a.bufferView >= 0) {
      stride = InRange(a.bufferView, m_gltf.bufferViews) ? a.ByteStride(m_gltf.bufferViews[a.bufferView]) : -1;
      data = stride > 0 ? Span(a.bufferView, a.byteOffset, std::size_t(stride), count, std::size_t(size * components))
                        : nullptr;
      if (!data) return Fail(what + " reads outside its buffer");
    } else if (count > kMaxUnbackedElements) {
      return Fail(what + " has too many elements for an accessor without a buffer view");
    }
    out.assign(count * components, 0.0);
    if (data) {
      for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < components; ++c)
          out[i * components + c] = ComponentValue(data + i * stride + c * size, a.componentType, a.normalized);
    }
    if (!a.sparse.isSparse) return true;
    const std::size_t n = static_cast<std::size_t>(std::max(a.sparse.count, 0));
    const int indexSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.sparse.indices.componentType));
    const std::size_t valueSize = std::size_t(size) * components;
    const unsigned char* indices =
        indexSize > 0 ? Span(a.sparse.indices.bufferView, std::size_t(std::max(a.sparse.indices.byteOffset, 0)),
                             std::size_t(indexSize), n, std::size_t(indexSize))
                      : nullptr;
    const unsigned char* values =
        Span(a.sparse.values.bufferView, std::size_t(std::max(a.sparse.values.byteOffset, 0)), valueSize, n, valueSize);
    if (!indices || !values) return Fail(what + " has sparse data outside its buffer");
    for (std::size_t k = 0; k < n; ++k) {
      const double target = ComponentValue(indices + k * indexSize, a.sparse.indices.componentType, false);
      if (target < 0 || target >= double(count)) return Fail(what + " has a sparse index out of range");
      for (int c = 0; c < components; ++c)
        out[std::size_t(target) * components + c] =
            ComponentValue(values + k * valueSize + c * size, a.componentType, a.normalized);
    }
    return true;
  }

  // As Read, also requiring one element per vertex.
  bool ReadPerVertex(int index, int components, const std::string& what, std::size_t vertices,
                     std::vector<double>& out) const {
    if (!Read(index, components, what, out)) return false;
    if (out.size() != vertices * components) return Fail(what + " does not have one element per vertex");
    return true;
  }

  bool ReadColors(int index, const std::string& what, std::size_t vertices, std::vector<Color>& out) const {
    if (!InRange(index, m_gltf.accessors)) return Fail(what + " refers to a missing accessor");
    const int components = m_gltf.accessors[index].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    std::vector<double> v;
    if (!ReadPerVertex(index, components, what, vertices, v)) return false;
    for (std::size_t i = 0; i < vertices; ++i) {
      const double* c = &v[i * components];
      out.push_back(color::ToGamma(Color(float(c[0]), float(c[1]), float(c[2]), components == 4 ? float(c[3]) : 1.0f)));
    }
    return true;
  }

  static void AppendVectors(const std::vector<double>& v, std::vector<Vector3>& out) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) out.push_back(Mirror(Vector3(float(v[i]), float(v[i + 1]), float(v[i + 2]))));
  }

  bool ImportMesh(int meshIndex, Model::ModelMesh& out) const {
    const tinygltf::Mesh& gm = m_gltf.meshes[meshIndex];
    const std::string label = "mesh '" + (gm.name.empty() ? std::to_string(meshIndex) : gm.name) + "'";
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    bool normalsMissing = false, hasUV = false, hasColors = false, hasSkin = false;

    std::size_t targetCount = 0;
    for (const auto& p : gm.primitives) targetCount = std::max(targetCount, p.targets.size());
    std::vector<BlendShape> shapes(targetCount);
    std::vector<bool> shapeHasNormals(targetCount, false);

    for (const tinygltf::Primitive& p : gm.primitives) {
      if (p.mode != TINYGLTF_MODE_TRIANGLES) {
        Warn(label + ": a primitive that is not a triangle list was left out");
        continue;
      }
      auto attribute = [&p](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
      };
      std::vector<double> v;
      if (attribute("POSITION") < 0) return Fail(label + " has a primitive without positions");
      if (!Read(attribute("POSITION"), 3, label + " POSITION", v)) return false;
      const std::size_t n = v.size() / 3, base = positions.size();
      if (base + n > std::numeric_limits<std::uint32_t>::max()) return Fail(label + " has too many vertices");
      AppendVectors(v, positions);

      if (int a = attribute("NORMAL"); a >= 0) {
        if (!ReadPerVertex(a, 3, label + " NORMAL", n, v)) return false;
        AppendVectors(v, normals);
      } else {
        normalsMissing = true;
        normals.resize(base + n, Vector3(0.0f));
      }
      if (int a = attribute("TEXCOORD_0"); a >= 0) {
        if (!ReadPerVertex(a, 2, label + " TEXCOORD_0", n, v)) return false;
        for (std::size_t i = 0; i < n; ++i) uvs.emplace_back(float(v[2 * i]), 1.0f - float(v[2 * i + 1]));
        hasUV = true;
      } else {
        uvs.resize(base + n, Vector2(0.0f));
      }
      if (int a = attribute("COLOR_0"); a >= 0) {
        if (!ReadColors(a, label + " COLOR_0", n, colors)) return false;
        hasColors = true;
      } else {
        colors.resize(base + n, color::White);
      }
      if (int j = attribute("JOINTS_0"), w = attribute("WEIGHTS_0"); j >= 0 && w >= 0) {
        std::vector<double> jv;
        if (!ReadPerVertex(j, 4, label + " JOINTS_0", n, jv) || !ReadPerVertex(w, 4, label + " WEIGHTS_0", n, v))
          return false;
        for (std::size_t i = 0; i < n; ++i) {
          BoneWeight bw;
          for (int k = 0; k < 4; ++k) {
            bw.joints[k] = static_cast<std::uint16_t>(std::clamp(jv[4 * i + k], 0.0, 65535.0));
            bw.weights[k] = float(v[4 * i + k]);
          }
          weights.push_back(bw);
        }
        hasSkin = true;
      } else {
        weights.resize(base + n);
      }

      std::vector<std::uint32_t> local;
      if (p.indices >= 0) {
        if (!Read(p.indices, 1, label + " indices", v)) return false;
        for (double i : v) {
          if (i < 0 || i >= double(n)) return Fail(label + " has an index out of range");
          local.push_back(static_cast<std::uint32_t>(i));
        }
      } else {
        local.resize(n);
        std::iota(local.begin(), local.end(), 0u);
      }
      if (local.size() % 3 != 0) return Fail(label + " has an index count that is not a multiple of 3");
      const auto start = static_cast<std::uint32_t>(indices.size());
      // Mirroring turns front faces round; swapping two corners turns them back.
      for (std::size_t t = 0; t < local.size(); t += 3)
        indices.insert(indices.end(), {std::uint32_t(base + local[t]), std::uint32_t(base + local[t + 2]),
                                       std::uint32_t(base + local[t + 1])});
      subMeshes.push_back({start, static_cast<std::uint32_t>(local.size())});
      out.materials.push_back(InRange(p.material, m_gltf.materials) ? p.material : -1);

      for (std::size_t t = 0; t < targetCount; ++t) {
        BlendShape& shape = shapes[t];
        const std::map<std::string, int>* target = t < p.targets.size() ? &p.targets[t] : nullptr;
        auto delta = [target](const char* name) {
          if (!target) return -1;
          auto it = target->find(name);
          return it == target->end() ? -1 : it->second;
        };
        const std::string what = label + " morph target " + std::to_string(t);
        if (int a = delta("POSITION"); a >= 0) {
          if (!ReadPerVertex(a, 3, what + " POSITION", n, v)) return false;
          AppendVectors(v, shape.deltaPositions);
        } else {
          shape.deltaPositions.resize(base + n, Vector3(0.0f));
        }
        if (int a = delta("NORMAL"); a >= 0) {
          if (!ReadPerVertex(a, 3, what + " NORMAL", n, v)) return false;
          AppendVectors(v, shape.deltaNormals);
          shapeHasNormals[t] = true;
        } else {
          shape.deltaNormals.resize(base + n, Vector3(0.0f));
        }
      }
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->name = gm.name.empty() ? "Mesh" + std::to_string(meshIndex) : gm.name;
    mesh->SetVertices(std::move(positions));
    mesh->SetIndices(std::move(indices), std::move(subMeshes));
    // Normals are all or nothing: one primitive without them has the whole mesh's recomputed.
    if (normalsMissing)
      mesh->RecalculateNormals();
    else
      mesh->SetNormals(std::move(normals));
    if (hasUV) mesh->SetUV(std::move(uvs));
    if (hasColors) mesh->SetColors(std::move(colors));
    if (hasSkin) mesh->SetBoneWeights(std::move(weights));

    const tinygltf::Value* names = gm.extras.Has("targetNames") ? &gm.extras.Get("targetNames") : nullptr;
    for (std::size_t t = 0; t < targetCount; ++t) {
      BlendShape& shape = shapes[t];
      const bool named = names && names->IsArray() && t < names->ArrayLen() && names->Get(int(t)).IsString();
      shape.name = named ? names->Get(int(t)).Get<std::string>() : "Shape" + std::to_string(t);
      if (!shapeHasNormals[t]) shape.deltaNormals.clear();
      mesh->AddBlendShape(std::move(shape));
    }
    if (gm.weights.size() == targetCount)
      for (double w : gm.weights) out.blendShapeWeights.push_back(float(w * 100.0));

    if (std::string problem = mesh->Problem(); !problem.empty()) return Fail(label + ": " + problem);
    out.mesh = std::move(mesh);
    return true;
  }

  // The resource path of a texture's image beside the model; empty when it has none.
  std::string TexturePath(int textureIndex) const {
    if (!InRange(textureIndex, m_gltf.textures)) return {};
    const int source = m_gltf.textures[textureIndex].source;
    if (!InRange(source, m_gltf.images)) return {};
    const std::string& uri = m_gltf.images[source].uri;
    if (uri.empty() || uri.starts_with("data:")) {
      Warn("image " + std::to_string(source) + " is embedded; only image files beside the model become textures");
      return {};
    }
    fs::path file = (fs::path(m_folder) / uri).lexically_normal();
    std::string path;
    if (!ResourceStore::Normalize((file.parent_path() / file.stem()).generic_string(), path)) {
      Warn("image '" + uri + "' lies outside the resource folder");
      return {};
    }
    return path;
  }

  std::shared_ptr<Material> ImportMaterial(int index) const {
    const tinygltf::Material& gm = m_gltf.materials[index];
    auto m = std::make_shared<Material>();
    m->name = gm.name.empty() ? "Material" + std::to_string(index) : gm.name;
    const std::vector<double>& f = gm.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) m->SetColor(color::ToGamma(Color(float(f[0]), float(f[1]), float(f[2]), float(f[3]))));
    if (std::string texture = TexturePath(gm.pbrMetallicRoughness.baseColorTexture.index); !texture.empty())
      m->SetTexture("_MainTex", texture);
    if (gm.alphaMode == "BLEND") {
      m->SetRenderQueue(Material::kQueueTransparent);
    } else if (gm.alphaMode == "MASK") {
      m->SetRenderQueue(Material::kQueueAlphaTest);
      m->SetFloat("_Cutoff", float(gm.alphaCutoff));
    }
    return m;
  }

  bool ImportSkin(const tinygltf::Skin& s, Model::Skin& out) const {
    for (int j : s.joints)
      if (!InRange(j, m_gltf.nodes)) return Fail("skin '" + s.name + "' names a missing joint node");
    out.joints = s.joints;
    if (s.inverseBindMatrices < 0) {
      out.inverseBindMatrices.assign(s.joints.size(), Matrix4x4(1.0f));
      return true;
    }
    std::vector<double> v;
    if (!Read(s.inverseBindMatrices, 16, "skin '" + s.name + "' inverse bind matrices", v)) return false;
    if (v.size() != s.joints.size() * 16) return Fail("skin '" + s.name + "' needs one inverse bind matrix per joint");
    for (std::size_t i = 0; i < s.joints.size(); ++i) out.inverseBindMatrices.push_back(Mirror(MatrixOf(&v[i * 16])));
    return true;
  }

  bool ImportNode(int index, Model::ModelNode& out) const {
    const tinygltf::Node& gn = m_gltf.nodes[index];
    out.name = gn.name.empty() ? "Node" + std::to_string(index) : gn.name;
    if (gn.matrix.size() == 16) {
      // Decomposed by hand: translation, column lengths as scale, what remains as the rotation.
      const Matrix4x4 m = Mirror(MatrixOf(gn.matrix.data()));
      out.position = Vector3(m[3]);
      glm::mat3 basis(m);
      for (int c = 0; c < 3; ++c) out.scale[c] = glm::length(basis[c]);
      if (glm::determinant(basis) < 0.0f) out.scale.x = -out.scale.x;
      for (int c = 0; c < 3; ++c)
        if (out.scale[c] != 0.0f) basis[c] /= out.scale[c];
      out.rotation = glm::normalize(glm::quat_cast(basis));
    } else {
      if (gn.translation.size() == 3)
        out.position = Mirror(Vector3(float(gn.translation[0]), float(gn.translation[1]), float(gn.translation[2])));
      if (gn.rotation.size() == 4)
        out.rotation = glm::normalize(Mirror(Quaternion(float(gn.rotation[3]), float(gn.rotation[0]),
                                                        float(gn.rotation[1]), float(gn.rotation[2]))));
      if (gn.scale.size() == 3) out.scale = Vector3(float(gn.scale[0]), float(gn.scale[1]), float(gn.scale[2]));
    }
    if (gn.mesh >= 0 && !InRange(gn.mesh, m_gltf.meshes)) return Fail("node '" + out.name + "' names a missing mesh");
    if (gn.skin >= 0 && !InRange(gn.skin, m_gltf.skins)) return Fail("node '" + out.name + "' names a missing skin");
    for (int c : gn.children)
      if (!InRange(c, m_gltf.nodes)) return Fail("node '" + out.name + "' names a missing child");
    out.mesh = gn.mesh;
    out.skin = gn.skin;
    out.children = gn.children;
    return true;
  }

  bool ImportRoots(std::vector<int>& roots) const {
    const int scene = InRange(m_gltf.defaultScene, m_gltf.scenes) ? m_gltf.defaultScene : m_gltf.scenes.empty() ? -1 : 0;
    if (scene >= 0) {
      for (int n : m_gltf.scenes[scene].nodes)
        if (!InRange(n, m_gltf.nodes)) return Fail("the scene names a missing node");
      roots = m_gltf.scenes[scene].nodes;
      return true;
    }
    // Without a scene, every node that is nobody's child is a root.
    std::vector<bool> isChild(m_gltf.nodes.size(), false);
    for (const tinygltf::Node& n : m_gltf.nodes)
      for (int c : n.children) isChild[c] = true;
    for (std::size_t i = 0; i < isChild.size(); ++i)
      if (!isChild[i]) roots.push_back(int(i));
    return true;
  }

  const tinygltf::Model& m_gltf;
  std::string m_source;
  std::string m_folder;  // resource folder of the model, for its image files
};

}  // namespace

const std::vector<std::string>& Model::Extensions() {
  static const std::vector<std::string> exts = {".gltf", ".glb"};
  return exts;
}

std::shared_ptr<Model> Model::Import(const fs::path& file, const std::string& path) {
  const std::string source = path.empty() ? file.string() : path;
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&KeepImageUndecoded, nullptr);
  tinygltf::Model gltf;
  std::string error, warning;
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  bool loaded = false;
  try {
    loaded = ext == ".glb" ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!warning.empty()) log::Warning("model " + source + ": " + Trim(warning));
  if (!loaded) {
    log::Error("cannot load the model " + source + " (" + file.string() + "): " + Trim(error));
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  model->name = file.stem().string();
  model->SetPath(path);
  if (!Importer(gltf, source, fs::path(path).parent_path().generic_string()).Run(*model)) return nullptr;
  return model;
}

}  // namespace engine
