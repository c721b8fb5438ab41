// glTF 2.0 import through tinygltf: reads the file, then converts its meshes, materials, skins and
// nodes into a Model in engine conventions (Model.h explains the conversion).
//
// Model files are hostile. Buffers and images come only from inside the model's own folder, and
// every accessor is checked (element type, component type, bounds, values) before it is read: a
// primitive with bad data is left out with an error line, and the model is refused when a mesh
// has nothing left or its skins, nodes or scene are broken.
#include "engine/base/Log.h"
#include "engine/core/JsonText.h"
#include "engine/render/GltfFiles.h"
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <map>
#include <numeric>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Building the node tree recurses once per level.
constexpr int kMaxNodeDepth = 256;

// tinygltf takes the binary chunk's length on trust, as long as it ends by the end of the file
// without counting the chunk's 8-byte header: a file that lies by those 8 bytes is read past its end.
bool BinaryChunkFits(const std::vector<unsigned char>& glb) {
  if (glb.size() < 20) return true;  // tinygltf refuses it itself
  std::uint32_t length, jsonLength, binLength;
  std::memcpy(&length, glb.data() + 8, 4);
  std::memcpy(&jsonLength, glb.data() + 12, 4);
  const std::uint64_t binHeader = 20ull + jsonLength;
  if (length > glb.size() || binHeader + 8 > length) return true;  // no binary chunk, or one tinygltf refuses
  std::memcpy(&binLength, glb.data() + binHeader, 4);
  return binHeader + 8 + binLength <= length;
}

// The JSON text of a .gltf, or of a .glb's JSON chunk; empty when the header holds none (tinygltf
// then refuses the file itself).
std::string_view JsonText(const std::vector<unsigned char>& bytes, bool binary) {
  const char* text = reinterpret_cast<const char*>(bytes.data());
  if (!binary) return {text, bytes.size()};
  std::uint32_t jsonLength = 0;
  if (bytes.size() >= 20) std::memcpy(&jsonLength, bytes.data() + 12, 4);
  return bytes.size() >= 20 && jsonLength <= bytes.size() - 20 ? std::string_view(text + 20, jsonLength)
                                                               : std::string_view();
}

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

template <class Vec>
bool Finite(const Vec& v) {
  for (int i = 0; i < v.length(); ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// tinygltf's messages end in newlines and may hold several; a log entry is one line.
std::string OneLine(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  for (std::size_t at; (at = s.find('\n')) != std::string::npos;) s.replace(at, 1, "; ");
  return s;
}

// The numbers all of a model's accessor reads may give together. Accessors without a buffer view
// (zeros under sparse values) and accessors read by many primitives cost memory their file does
// not hold: past this a small file could ask for gigabytes.
constexpr std::size_t kMaxModelNumbers = std::size_t(1) << 24;

// A component type glTF allows for some data, and whether its integers must be normalised.
struct Encoding {
  int componentType;
  bool normalized;
};
constexpr Encoding kFloat{TINYGLTF_COMPONENT_TYPE_FLOAT, false};
constexpr Encoding kUByte{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, false};
constexpr Encoding kUShort{TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, false};
constexpr Encoding kUInt{TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, false};
constexpr Encoding kUByteNormalized{TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, true};
constexpr Encoding kUShortNormalized{TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, true};

// The element type and the encodings glTF allows for each kind of data the importer reads.
struct Format {
  int type;  // TINYGLTF_TYPE_*
  std::initializer_list<Encoding> encodings;
};
constexpr Format kIndices{TINYGLTF_TYPE_SCALAR, {kUByte, kUShort, kUInt}};
constexpr Format kVectors{TINYGLTF_TYPE_VEC3, {kFloat}};  // positions, normals, morph deltas
constexpr Format kUVs{TINYGLTF_TYPE_VEC2, {kFloat, kUByteNormalized, kUShortNormalized}};
constexpr Format kRGB{TINYGLTF_TYPE_VEC3, {kFloat, kUByteNormalized, kUShortNormalized}};
constexpr Format kRGBA{TINYGLTF_TYPE_VEC4, {kFloat, kUByteNormalized, kUShortNormalized}};
constexpr Format kJoints{TINYGLTF_TYPE_VEC4, {kUByte, kUShort}};
constexpr Format kWeights{TINYGLTF_TYPE_VEC4, {kFloat, kUByteNormalized, kUShortNormalized}};
constexpr Format kMatrices{TINYGLTF_TYPE_MAT4, {kFloat}};
constexpr std::initializer_list<int> kSparseIndexTypes = {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT};

std::string Describe(int componentType, bool normalized) {
  static const std::map<int, std::string> names = {
      {TINYGLTF_COMPONENT_TYPE_BYTE, "byte"},   {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, "unsigned byte"},
      {TINYGLTF_COMPONENT_TYPE_SHORT, "short"}, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, "unsigned short"},
      {TINYGLTF_COMPONENT_TYPE_INT, "int"},     {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, "unsigned int"},
      {TINYGLTF_COMPONENT_TYPE_FLOAT, "float"}, {TINYGLTF_COMPONENT_TYPE_DOUBLE, "double"}};
  auto name = names.find(componentType);
  return (normalized ? "normalised " : "") +
         (name == names.end() ? "component type " + std::to_string(componentType) : name->second);
}

template <class T>
T ReadAs(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Normalised integers scale to [0, 1].
template <class T>
double Unsigned(const unsigned char* p, bool normalized) {
  const double v = ReadAs<T>(p);
  return normalized ? v / std::numeric_limits<T>::max() : v;
}

// One component of an accessor element as a number; only the encodings above reach here.
double ComponentValue(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Unsigned<std::uint8_t>(p, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Unsigned<std::uint16_t>(p, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<std::uint32_t>(p);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(p);
  }
  return 0.0;
}

int AccessorOf(const std::map<std::string, int>& attributes, const char* name) {
  auto it = attributes.find(name);
  return it == attributes.end() ? -1 : it->second;
}

// One primitive's data, read and checked whole before it joins its mesh. An attribute the file
// does not give stays empty.
struct Primitive {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<BoneWeight> weights;
  std::vector<std::uint32_t> indices;                              // into `positions`, corners in the file's order
  std::vector<std::vector<Vector3>> deltaPositions, deltaNormals;  // per morph target
};

class Importer {
 public:
  Importer(const tinygltf::Model& gltf, std::string source, std::string folder, GltfFolder& files)
      : m_gltf(gltf), m_source(std::move(source)), m_folder(std::move(folder)), m_files(files) {}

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
    for (const Model::ModelNode& n : out.nodes) {
      if (n.mesh < 0 || n.skin < 0) continue;
      Mesh& mesh = *out.meshes[n.mesh].mesh;
      if (!JointsFit(mesh, out.skins[n.skin].joints.size()))
        return Fail("node '" + n.name + "' skins mesh '" + mesh.name + "' with joints its skin does not have");
      // A skin's inverse bind matrices travel with the mesh it deforms.
      if (mesh.bindPoses().empty()) mesh.SetBindPoses(out.skins[n.skin].inverseBindMatrices);
    }
    return ImportRoots(out.roots) && HierarchyFits(out.roots);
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

  // An accessor's elements, flattened, sparse substitutions applied; refused unless its element
  // type and encoding are what `format` allows, it lies inside its buffer and its floats are finite.
  bool Read(int index, const Format& format, const std::string& what, std::vector<double>& out) const {
    if (!InRange(index, m_gltf.accessors)) return Fail(what + " refers to a missing accessor");
    const tinygltf::Accessor& a = m_gltf.accessors[index];
    if (a.type != format.type) return Fail(what + " has elements of the wrong type");
    if (std::none_of(format.encodings.begin(), format.encodings.end(), [&a](const Encoding& e) {
          return e.componentType == a.componentType && e.normalized == a.normalized;
        }))
      return Fail(what + ": " + Describe(a.componentType, a.normalized) + " numbers are not allowed here");
    if (a.count == 0) return Fail(what + " has no elements");
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const std::size_t count = a.count;
    const unsigned char* data = nullptr;
    int stride = 0;
    if (a.bufferView >= 0) {
      stride = InRange(a.bufferView, m_gltf.bufferViews) ? a.ByteStride(m_gltf.bufferViews[a.bufferView]) : -1;
      data = stride > 0 ? Span(a.bufferView, a.byteOffset, std::size_t(stride), count, std::size_t(size * components))
                        : nullptr;
      if (!data) return Fail(what + " reads outside its buffer");
    }
    if (count > m_numbersLeft / components) return Fail(what + " has too many elements for one model");
    m_numbersLeft -= count * components;
    out.assign(count * components, 0.0);
    if (data) {
      for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < components; ++c)
          out[i * components + c] = ComponentValue(data + i * stride + c * size, a.componentType, a.normalized);
    }
    if (a.sparse.isSparse && !ReadSparse(a, components, size, what, out)) return false;
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT &&
        !std::all_of(out.begin(), out.end(), [](double v) { return std::isfinite(v); }))
      return Fail(what + " holds a number that is not finite");
    return true;
  }

  bool ReadSparse(const tinygltf::Accessor& a, int components, int size, const std::string& what,
                  std::vector<double>& out) const {
    const int indexType = a.sparse.indices.componentType;
    if (std::find(kSparseIndexTypes.begin(), kSparseIndexTypes.end(), indexType) == kSparseIndexTypes.end())
      return Fail(what + " has sparse indices of " + Describe(indexType, false) + " numbers");
    const std::size_t n = static_cast<std::size_t>(std::max(a.sparse.count, 0));
    const int indexSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(indexType));
    const std::size_t valueSize = std::size_t(size) * components;
    const unsigned char* indices =
        Span(a.sparse.indices.bufferView, std::size_t(std::max(a.sparse.indices.byteOffset, 0)), std::size_t(indexSize),
             n, std::size_t(indexSize));
    const unsigned char* values =
        Span(a.sparse.values.bufferView, std::size_t(std::max(a.sparse.values.byteOffset, 0)), valueSize, n, valueSize);
    if (!indices || !values) return Fail(what + " has sparse data outside its buffer");
    const std::size_t count = out.size() / components;
    for (std::size_t k = 0; k < n; ++k) {
      const double target = ComponentValue(indices + k * indexSize, indexType, false);
      if (target >= double(count)) return Fail(what + " has a sparse index out of range");
      for (int c = 0; c < components; ++c)
        out[std::size_t(target) * components + c] =
            ComponentValue(values + k * valueSize + c * size, a.componentType, a.normalized);
    }
    return true;
  }

  // As Read, also requiring one element per vertex.
  bool ReadPerVertex(int index, const Format& format, const std::string& what, std::size_t vertices,
                     std::vector<double>& out) const {
    if (!Read(index, format, what, out)) return false;
    if (out.size() != vertices * tinygltf::GetNumComponentsInType(std::uint32_t(format.type)))
      return Fail(what + " does not have one element per vertex");
    return true;
  }

  bool ReadColors(int index, const std::string& what, std::size_t vertices, std::vector<Color>& out) const {
    const bool rgb = InRange(index, m_gltf.accessors) && m_gltf.accessors[index].type == TINYGLTF_TYPE_VEC3;
    std::vector<double> v;
    if (!ReadPerVertex(index, rgb ? kRGB : kRGBA, what, vertices, v)) return false;
    const std::size_t components = rgb ? 3 : 4;
    for (std::size_t i = 0; i < vertices; ++i) {
      const double* c = &v[i * components];
      out.push_back(color::ToGamma(Color(float(c[0]), float(c[1]), float(c[2]), rgb ? 1.0f : float(c[3]))));
    }
    return true;
  }

  static void AppendVectors(const std::vector<double>& v, std::vector<Vector3>& out) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
      out.push_back(Mirror(Vector3(float(v[i]), float(v[i + 1]), float(v[i + 2]))));
  }

  bool ReadPrimitive(const tinygltf::Primitive& p, const std::string& what, Primitive& out) const {
    const int position = AccessorOf(p.attributes, "POSITION");
    if (position < 0) return Fail(what + " has no positions");
    std::vector<double> v;
    if (!Read(position, kVectors, what + " POSITION", v)) return false;
    AppendVectors(v, out.positions);
    const std::size_t n = out.positions.size();
    if (n > std::numeric_limits<std::uint32_t>::max()) return Fail(what + " has too many vertices");

    if (int a = AccessorOf(p.attributes, "NORMAL"); a >= 0) {
      if (!ReadPerVertex(a, kVectors, what + " NORMAL", n, v)) return false;
      AppendVectors(v, out.normals);
    }
    if (int a = AccessorOf(p.attributes, "TEXCOORD_0"); a >= 0) {
      if (!ReadPerVertex(a, kUVs, what + " TEXCOORD_0", n, v)) return false;
      for (std::size_t i = 0; i < n; ++i) out.uvs.emplace_back(float(v[2 * i]), 1.0f - float(v[2 * i + 1]));
    }
    if (int a = AccessorOf(p.attributes, "COLOR_0"); a >= 0 && !ReadColors(a, what + " COLOR_0", n, out.colors))
      return false;
    if (int j = AccessorOf(p.attributes, "JOINTS_0"), w = AccessorOf(p.attributes, "WEIGHTS_0"); j >= 0 && w >= 0) {
      std::vector<double> jv;
      if (!ReadPerVertex(j, kJoints, what + " JOINTS_0", n, jv) ||
          !ReadPerVertex(w, kWeights, what + " WEIGHTS_0", n, v))
        return false;
      for (std::size_t i = 0; i < n; ++i) {
        BoneWeight bw;
        for (int k = 0; k < 4; ++k) {
          bw.joints[k] = static_cast<std::uint16_t>(jv[4 * i + k]);
          bw.weights[k] = float(v[4 * i + k]);
        }
        out.weights.push_back(bw);
      }
    }

    if (p.indices >= 0) {
      if (!Read(p.indices, kIndices, what + " indices", v)) return false;
      for (double i : v) {
        if (i >= double(n)) return Fail(what + " has an index out of range");
        out.indices.push_back(static_cast<std::uint32_t>(i));
      }
    } else {
      out.indices.resize(n);
      std::iota(out.indices.begin(), out.indices.end(), 0u);
    }
    if (out.indices.size() % 3 != 0) return Fail(what + " has an index count that is not a multiple of 3");

    out.deltaPositions.resize(p.targets.size());
    out.deltaNormals.resize(p.targets.size());
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
      const std::string target = what + " morph target " + std::to_string(t);
      if (int a = AccessorOf(p.targets[t], "POSITION"); a >= 0) {
        if (!ReadPerVertex(a, kVectors, target + " POSITION", n, v)) return false;
        AppendVectors(v, out.deltaPositions[t]);
      }
      if (int a = AccessorOf(p.targets[t], "NORMAL"); a >= 0) {
        if (!ReadPerVertex(a, kVectors, target + " NORMAL", n, v)) return false;
        AppendVectors(v, out.deltaNormals[t]);
      }
    }
    return true;
  }

  // A mesh's vertices have every attribute one of its primitives has: `part`, a primitive's values
  // from vertex `base` on, joins `all`, vertices before it that lack the attribute getting `fallback`.
  template <class T>
  static void Join(std::vector<T>& all, const std::vector<T>& part, std::size_t base, const T& fallback) {
    if (part.empty()) return;
    all.resize(base, fallback);
    all.insert(all.end(), part.begin(), part.end());
  }
  // And the vertices after the last primitive that has it.
  template <class T>
  static std::vector<T> Filled(std::vector<T> values, std::size_t vertices, const T& fallback) {
    values.resize(vertices, fallback);
    return values;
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
    bool normalsMissing = false;

    std::size_t targetCount = 0;
    for (const auto& p : gm.primitives) targetCount = std::max(targetCount, p.targets.size());
    std::vector<BlendShape> shapes(targetCount);

    bool refused = false;
    for (std::size_t i = 0; i < gm.primitives.size(); ++i) {
      const tinygltf::Primitive& p = gm.primitives[i];
      if (p.mode != TINYGLTF_MODE_TRIANGLES) {
        Warn(label + ": a primitive that is not a triangle list was left out");
        continue;
      }
      Primitive d;
      if (!ReadPrimitive(p, label + " primitive " + std::to_string(i), d)) {
        refused = true;
        continue;
      }
      const std::size_t base = positions.size(), n = d.positions.size();
      if (base + n > std::numeric_limits<std::uint32_t>::max()) return Fail(label + " has too many vertices");
      positions.insert(positions.end(), d.positions.begin(), d.positions.end());
      normalsMissing |= d.normals.empty();
      Join(normals, d.normals, base, Vector3(0.0f));
      Join(uvs, d.uvs, base, Vector2(0.0f));
      Join(colors, d.colors, base, color::White);
      Join(weights, d.weights, base, BoneWeight{});
      for (std::size_t t = 0; t < d.deltaPositions.size(); ++t) {
        Join(shapes[t].deltaPositions, d.deltaPositions[t], base, Vector3(0.0f));
        Join(shapes[t].deltaNormals, d.deltaNormals[t], base, Vector3(0.0f));
      }
      const auto start = static_cast<std::uint32_t>(indices.size());
      // Mirroring turns front faces round; swapping two corners turns them back.
      for (std::size_t t = 0; t < d.indices.size(); t += 3)
        indices.insert(indices.end(), {std::uint32_t(base + d.indices[t]), std::uint32_t(base + d.indices[t + 2]),
                                       std::uint32_t(base + d.indices[t + 1])});
      subMeshes.push_back({start, static_cast<std::uint32_t>(d.indices.size())});
      out.materials.push_back(InRange(p.material, m_gltf.materials) ? p.material : -1);
    }
    if (refused && subMeshes.empty()) return Fail(label + " has no primitive left to show");
    const std::size_t vertices = positions.size();

    auto mesh = std::make_shared<Mesh>();
    mesh->name = gm.name.empty() ? "Mesh" + std::to_string(meshIndex) : gm.name;
    mesh->SetVertices(std::move(positions));
    mesh->SetIndices(std::move(indices), std::move(subMeshes));
    // Normals are all or nothing: one primitive without them has the whole mesh's recomputed.
    if (normalsMissing)
      mesh->RecalculateNormals();
    else
      mesh->SetNormals(std::move(normals));
    if (!uvs.empty()) mesh->SetUV(Filled(std::move(uvs), vertices, Vector2(0.0f)));
    if (!colors.empty()) mesh->SetColors(Filled(std::move(colors), vertices, color::White));
    if (!weights.empty()) mesh->SetBoneWeights(Filled(std::move(weights), vertices, BoneWeight{}));

    const tinygltf::Value* names = gm.extras.Has("targetNames") ? &gm.extras.Get("targetNames") : nullptr;
    for (std::size_t t = 0; t < targetCount; ++t) {
      BlendShape& shape = shapes[t];
      const bool named = names && names->IsArray() && t < names->ArrayLen() && names->Get(int(t)).IsString();
      shape.name = named ? names->Get(int(t)).Get<std::string>() : "Shape" + std::to_string(t);
      shape.deltaPositions.resize(vertices, Vector3(0.0f));
      if (!shape.deltaNormals.empty()) shape.deltaNormals.resize(vertices, Vector3(0.0f));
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
    // A refused URI is reported with the model's other refusals.
    if (!m_files.Resolve(uri)) return {};
    const fs::path file = (fs::path(m_folder) / uri).lexically_normal();
    std::string path;
    return ResourceStore::Normalize((file.parent_path() / file.stem()).generic_string(), path) ? path : std::string();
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
    if (!Read(s.inverseBindMatrices, kMatrices, "skin '" + s.name + "' inverse bind matrices", v)) return false;
    if (v.size() != s.joints.size() * 16) return Fail("skin '" + s.name + "' needs one inverse bind matrix per joint");
    for (std::size_t i = 0; i < s.joints.size(); ++i) out.inverseBindMatrices.push_back(Mirror(MatrixOf(&v[i * 16])));
    return true;
  }

  // Every bone weight of `mesh` names one of a skin's `joints`.
  static bool JointsFit(const Mesh& mesh, std::size_t joints) {
    for (const BoneWeight& bw : mesh.boneWeights())
      for (std::uint16_t j : bw.joints)
        if (j >= joints) return false;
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
        out.rotation = glm::normalize(Mirror(
            Quaternion(float(gn.rotation[3]), float(gn.rotation[0]), float(gn.rotation[1]), float(gn.rotation[2]))));
      if (gn.scale.size() == 3) out.scale = Vector3(float(gn.scale[0]), float(gn.scale[1]), float(gn.scale[2]));
    }
    if (!Finite(out.position) || !Finite(out.rotation) || !Finite(out.scale))
      return Fail("node '" + out.name + "' has a transform that is not finite");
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
    const int scene = InRange(m_gltf.defaultScene, m_gltf.scenes) ? m_gltf.defaultScene
                      : m_gltf.scenes.empty()                     ? -1
                                                                  : 0;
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

  // The tree Model::Instantiate builds from `roots` (each node at its first place in a depth-first
  // walk, as it builds it) is at most kMaxNodeDepth deep.
  bool HierarchyFits(const std::vector<int>& roots) const {
    std::vector<bool> placed(m_gltf.nodes.size(), false);
    std::vector<std::pair<int, int>> stack;  // node, depth
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.emplace_back(*r, 1);
    while (!stack.empty()) {
      const auto [node, depth] = stack.back();
      stack.pop_back();
      if (placed[node]) continue;
      placed[node] = true;
      if (depth > kMaxNodeDepth)
        return Fail("the node hierarchy is deeper than " + std::to_string(kMaxNodeDepth) + " levels");
      const std::vector<int>& children = m_gltf.nodes[node].children;
      for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(*c, depth + 1);
    }
    return true;
  }

  const tinygltf::Model& m_gltf;
  std::string m_source;
  std::string m_folder;  // resource folder of the model, for its image files
  GltfFolder& m_files;
  mutable std::size_t m_numbersLeft = kMaxModelNumbers;  // what Read may still give
};

}  // namespace

const std::vector<std::string>& Model::Extensions() {
  static const std::vector<std::string> exts = {".gltf", ".glb"};
  return exts;
}

std::shared_ptr<Model> Model::Import(const fs::path& file, const std::string& path) {
  const std::string source = path.empty() ? file.string() : path;
  auto refuse = [&](const std::string& why) {
    log::Error("cannot load the model " + source + " (" + file.string() + "): " + why);
    return nullptr;
  };
  std::vector<unsigned char> bytes;
  std::string problem;
  if (!ReadModelFile(file, bytes, problem)) return refuse(problem);
  if (bytes.empty()) return refuse("the file is empty");
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const bool binary = ext == ".glb";
  if (binary && !BinaryChunkFits(bytes)) return refuse("its binary chunk runs past the end of the file");
  // tinygltf turns extras and extensions into values recursively, a stack frame per level; the
  // engine's parser refuses nesting that deep before tinygltf sees it.
  const std::string_view json = JsonText(bytes, binary);
  if (!json.empty() && ParseJson(json, "model " + source).is_discarded()) return nullptr;

  std::error_code ec;
  GltfFolder files(fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec));
  if (ec) return refuse("its folder cannot be resolved: " + ec.message());
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&KeepImageUndecoded, nullptr);
  files.Attach(loader);
  tinygltf::Model gltf;
  std::string error, warning;
  bool loaded = false;
  try {
    const auto size = static_cast<unsigned>(bytes.size());  // below kMaxModelFileBytes
    loaded = binary ? loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), size, files.base())
                    : loader.LoadASCIIFromString(&gltf, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                 size, files.base());
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!warning.empty()) log::Warning("model " + source + ": " + OneLine(warning));
  if (!loaded) {
    const std::string refused = files.refusals();
    return refuse(refused.empty() ? OneLine(error) : refused + "; " + OneLine(error));
  }
  auto model = std::make_shared<Model>();
  model->name = file.stem().string();
  model->SetPath(path);
  const bool imported = Importer(gltf, source, fs::path(path).parent_path().generic_string(), files).Run(*model);
  if (std::string refused = files.refusals(); !refused.empty()) log::Error("model " + source + ": " + refused);
  return imported ? model : nullptr;
}

}  // namespace engine
