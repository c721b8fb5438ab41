/*
 * Builds a small glTF triangle in memory, writes it to a temporary folder as text or binary glTF,
 * and checks what Model::Import makes of it. TriangleGltf produces the valid starting document;
 * tests load it as it is, or edit its JSON first to provoke a refusal or a fallback. Load carries
 * the JSON to disk and into the importer, while LogCapture collects error lines, so it has to
 * exist before the import whose errors are checked. The fixtures share a temporary resources
 * folder and a world.
 */
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

using namespace engine;
using testing_math::Near;
using testing_support::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Encodes three bytes at a time into four digits of six bits, as base64 data URIs need. Missing
// bytes of the last group count as zero and their digits become '=': the single byte 77 gives 19,
// 16 and two pads, "TQ==".
std::string Base64(const std::string& bytes) {
  static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = unsigned(std::uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= unsigned(std::uint8_t(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= unsigned(std::uint8_t(bytes[i + 2]));
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

// Copies each value's bytes as they lie in memory. glTF data is little-endian, so the result
// matches the format on a little-endian machine.
template <class T>
void Append(std::string& buffer, std::initializer_list<T> values) {
  for (T v : values) buffer.append(reinterpret_cast<const char*>(&v), sizeof v);
}

constexpr int kFloat = 5126, kUShort = 5123, kUByte = 5121;

// The error lines, one per line, for messages that show all of them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

template <class T>
std::string Bytes(std::initializer_list<T> values) {
  std::string out;
  Append<T>(out, values);
  return out;
}

// Adds `bytes` as a buffer of their own, with a view over them and an accessor reading them;
// returns the accessor's index.
int AddAccessor(Json& gltf, const std::string& bytes, int count, const char* type, int componentType) {
  // The order matters: each entry points to the one added just before it through size() - 1.
  // Lengths are those of the raw bytes, not of the longer base64 text.
  gltf["buffers"].push_back(
      {{"byteLength", bytes.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bytes)}});
  gltf["bufferViews"].push_back({{"buffer", gltf["buffers"].size() - 1}, {"byteLength", bytes.size()}});
  gltf["accessors"].push_back({{"bufferView", gltf["bufferViews"].size() - 1},
                               {"componentType", componentType},
                               {"count", count},
                               {"type", type}});
  return int(gltf["accessors"].size()) - 1;
}

// One triangle in glTF's own frame, front (counter-clockwise) facing +z, with UVs, a colour per
// vertex, one morph target "Fat" that moves vertex 1 by +2 along x, and a textured material.
// Two nodes: Root (at x = 1) holding Body (turned 90 degrees about +y), which shows the mesh.
struct TriangleGltf {
  // When set, the morph target is stored as one changed vertex over zeros instead of three full
  // deltas; both forms describe the same shape.
  bool sparseTarget = false;
  std::string bufferUri;  // empty: the buffer is a data URI

  // The numbers beside the rows are byte offsets, and the views in Build repeat them, so a change
  // here has to be made there too. The padding keeps the next block on a multiple of 4: three
  // 2-byte indices end at 138, and a fourth moves the next block to 140. The total is 168 bytes.
  static std::string Bin() {
    std::string bin;
    Append<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // 0: positions
    Append<float>(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // 36: normals
    Append<float>(bin, {0, 0, 1, 0, 0, 1});           // 72: uvs
    Append<float>(bin, {0, 0, 0, 2, 0, 0, 0, 0, 0});  // 96: dense target deltas
    Append<std::uint16_t>(bin, {0, 1, 2, 0});         // 132: indices (+ padding)
    Append<std::uint16_t>(bin, {1, 0});               // 140: sparse target: index 1 (+ padding)
    Append<float>(bin, {2, 0, 0});                    // 144: sparse target: its delta
    Append<std::uint8_t>(bin, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255});  // 156: colours
    return bin;
  }

  // Returns a complete document that tests may edit freely, since each call makes a new one.
  // Entries refer to each other by position in their arrays, so inserting a view or an accessor in
  // the middle shifts what later indices refer to.
  Json Build() const {
    const std::string bin = Bin();
    auto view = [](int offset, int length) {
      return Json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
    };
    auto accessor = [](int view, int count, const char* type, int componentType) {
      return Json{{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
    };
    Json position = accessor(0, 3, "VEC3", kFloat);
    position["min"] = {0, 0, 0};
    position["max"] = {1, 1, 0};
    Json colour = accessor(7, 3, "VEC4", kUByte);
    // Normalised bytes are read as fractions of 255, so 255 becomes 1.
    colour["normalized"] = true;
    Json target = accessor(3, 3, "VEC3", kFloat);
    if (sparseTarget) {
      // Without a buffer view the accessor starts as three zero vectors. The sparse part then sets
      // element 1, read from view 5, to (2, 0, 0), read from view 6.
      target.erase("bufferView");
      target["sparse"] = {
          {"count", 1}, {"indices", {{"bufferView", 5}, {"componentType", kUShort}}}, {"values", {{"bufferView", 6}}}};
    }
    // Views 0 to 7 follow the blocks of Bin in order. View 4 takes 6 bytes, leaving the padding
    // index out. Accessors 0 to 5 are position, normal, UV, target, index and colour, and the
    // primitive names them by those numbers. The rotation is a quaternion with x, y, z first: sin
    // 45 on y and cos 45 last make a quarter turn.
    return Json{{"asset", {{"version", "2.0"}}},
                {"buffers",
                 {{{"byteLength", bin.size()},
                   {"uri", bufferUri.empty() ? "data:application/octet-stream;base64," + Base64(bin) : bufferUri}}}},
                {"bufferViews",
                 {view(0, 36), view(36, 36), view(72, 24), view(96, 36), view(132, 6), view(140, 2), view(144, 12),
                  view(156, 12)}},
                {"accessors",
                 {position, accessor(1, 3, "VEC3", kFloat), accessor(2, 3, "VEC2", kFloat), target,
                  accessor(4, 3, "SCALAR", kUShort), colour}},
                {"meshes",
                 {{{"name", "Tri"},
                   {"primitives",
                    {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}, {"COLOR_0", 5}}},
                      {"indices", 4},
                      {"material", 0},
                      {"targets", {{{"POSITION", 3}}}}}}},
                   {"weights", {0.25}},
                   {"extras", {{"targetNames", {"Fat"}}}}}}},
                {"materials",
                 {{{"name", "Skin"},
                   {"pbrMetallicRoughness",
                    {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}}, {"baseColorTexture", {{"index", 0}}}}}}}},
                {"textures", {{{"source", 0}}}},
                {"images", {{{"uri", "Textures/skin.png"}}}},
                {"nodes",
                 {{{"name", "Root"}, {"translation", {1, 0, 0}}, {"children", {1}}},
                  {{"name", "Body"}, {"mesh", 0}, {"rotation", {0, std::sqrt(0.5), 0, std::sqrt(0.5)}}}}},
                {"scenes", {{{"nodes", {0}}}}},
                {"scene", 0}};
  }
};

// A binary glTF: the JSON chunk, then the binary chunk when there is one, its length in the chunk
// header overstated by `overstated` bytes.
std::string Glb(std::string text, const std::string& bin = {}, std::uint32_t overstated = 0) {
  while (text.size() % 4) text += ' ';
  // A chunk is an 8-byte header and its data. The total length in the file header counts the bytes
  // really written, so an overstated chunk disagrees with it. The binary data isn't padded here,
  // so callers pass a multiple of 4 bytes, such as the 168 of TriangleGltf::Bin.
  const std::size_t binChunk = bin.empty() ? 0 : 8 + bin.size();
  std::string out;
  Append<std::uint32_t>(out, {0x46546C67u, 2u, std::uint32_t(12 + 8 + text.size() + binChunk)});
  Append<std::uint32_t>(out, {std::uint32_t(text.size()), 0x4E4F534Au});
  out += text;
  if (!bin.empty()) Append<std::uint32_t>(out, {std::uint32_t(bin.size()) + overstated, 0x004E4942u});
  return out + bin;
}

// The triangle with its buffer in the binary chunk.
std::string TriangleGlb(std::uint32_t overstated = 0) {
  Json gltf = TriangleGltf{}.Build();
  // A first buffer with no URI stands for the binary chunk. Its length grows by the same amount as
  // the chunk header's, so the two claims agree with each other and just the file's real size
  // contradicts them.
  gltf["buffers"][0].erase("uri");
  gltf["buffers"][0]["byteLength"] = TriangleGltf::Bin().size() + overstated;
  return Glb(gltf.dump(), TriangleGltf::Bin(), overstated);
}

class GltfImport : public ::testing::Test {
 protected:
  GltfImport() { resources::SetRoot(dir.path()); }

  // Writes to the same Models/Pet.gltf on each call, so a second load in a test replaces the first
  // file. The path given to Import has no extension, and error lines are expected to name the
  // model by it.
  std::shared_ptr<Model> Load(const Json& gltf) {
    auto file = dir.Write("Models/Pet.gltf", gltf.dump());
    return Model::Import(file, "Models/Pet");
  }

  TempDir dir;
  World world{std::make_unique<SimulatedClock>(0.02)};
};

// Going from glTF's right-handed frame means negating x, which on its own would turn the
// triangle's front away, so the index order has to change as well. Vertex 1 goes from (1, 0, 0) to
// (-1, 0, 0) while the normal along z stays.
TEST_F(GltfImport, ConvertsGeometryIntoTheLeftHandedFrameWithClockwiseFronts) {
  auto model = Load(TriangleGltf{}.Build());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->meshes.size(), 1u);
  const Mesh& mesh = *model->meshes[0].mesh;
  EXPECT_EQ(mesh.name, "Tri");
  ASSERT_EQ(mesh.vertexCount(), 3u);
  EXPECT_TRUE(Near(mesh.vertices()[1], {-1, 0, 0}));
  EXPECT_TRUE(Near(mesh.vertices()[2], {0, 1, 0}));
  EXPECT_TRUE(Near(mesh.normals()[0], {0, 0, 1}));
  const auto& i = mesh.indices();
  ASSERT_EQ(i.size(), 3u);
  // Works for whichever vertex the indices start with: for 0, 2, 1 the edges are (0, 1, 0) and
  // (-1, 0, 0), whose cross product (0, 0, 1) agrees with the normal.
  Vector3 face =
      vec::Cross(mesh.vertices()[i[1]] - mesh.vertices()[i[0]], mesh.vertices()[i[2]] - mesh.vertices()[i[0]]);
  EXPECT_GT(glm::dot(face, mesh.normals()[0]), 0.0f);
  // glTF's v runs down the image; the engine's runs up.
  EXPECT_TRUE(Near(Vector3(mesh.uv()[0], 0), {0, 1, 0}));
  EXPECT_TRUE(Near(Vector3(mesh.uv()[2], 0), {0, 0, 0}));
  EXPECT_TRUE(color::Approximately(mesh.colors()[1], color::Green, 1e-6f));
  EXPECT_TRUE(Near(mesh.bounds().min(), {-1, 0, 0}));
  ASSERT_EQ(mesh.subMeshes().size(), 1u);
  EXPECT_EQ(model->meshes[0].materials, std::vector<int>{0});
}

TEST_F(GltfImport, MaterialsKeepColourTextureAndShader) {
  auto model = Load(TriangleGltf{}.Build());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->materials.size(), 1u);
  const Material& m = *model->materials[0];
  EXPECT_EQ(m.name, "Skin");
  EXPECT_EQ(m.shaderName(), Material::kDefaultShader);
  // glTF states the base colour in linear light, and the material keeps it in gamma space.
  EXPECT_TRUE(color::Approximately(m.color(), color::ToGamma(Color(1.0f, 0.5f, 0.25f, 1.0f))));
  // The image URI is taken from the model's folder and loses its extension, to become a resource
  // path. No image file exists in this test, so the path is recorded without needing one.
  EXPECT_EQ(m.GetTexturePath("_MainTex"), "Models/Textures/skin");
}

TEST_F(GltfImport, NodesMirrorTheirTranslationAndRotation) {
  auto model = Load(TriangleGltf{}.Build());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->nodes.size(), 2u);
  EXPECT_EQ(model->roots, std::vector<int>{0});
  EXPECT_TRUE(Near(model->nodes[0].position, {-1, 0, 0}));
  // glTF's quarter turn about +y takes +z to +x; mirrored, it takes +z to -x.
  EXPECT_TRUE(Near(model->nodes[1].rotation * vec::Forward, vec::Left));
}

TEST_F(GltfImport, InstantiateBuildsTheTreeWithSharedMaterials) {
  auto model = Load(TriangleGltf{}.Build());
  ASSERT_NE(model, nullptr);
  Node* parent = world.CreateNode("Parent");
  Node* root = model->Instantiate(parent);
  ASSERT_NE(root, nullptr);
  // The new top node takes the last part of the model's path, and the file's own root hangs below
  // it, hence Find("Root/Body").
  EXPECT_EQ(root->name(), "Pet");
  EXPECT_EQ(root->parent(), parent);
  Node* body = root->Find("Root/Body");
  ASSERT_NE(body, nullptr);
  // Body has no translation of its own, so this is Root's mirrored offset carried down.
  EXPECT_TRUE(Near(body->transform()->position(), {-1, 0, 0}));
  // Blend shapes make it a skinned renderer, with the file's initial weight.
  auto* r = body->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(body->GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(r->sharedMesh(), model->meshes[0].mesh);
  EXPECT_EQ(r->sharedMaterial(), model->materials[0]);
  // glTF weights run from 0 to 1 and the renderer's from 0 to 100, so 0.25 becomes 25.
  EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 25.0f);
  EXPECT_TRUE(r->isActiveAndEnabled());
}

class GltfBlendShapes : public GltfImport, public ::testing::WithParamInterface<bool> {};

TEST_P(GltfBlendShapes, MorphTargetBlendsVertexByWeight) {
  auto model = Load(TriangleGltf{GetParam(), {}}.Build());
  ASSERT_NE(model, nullptr);
  auto mesh = model->meshes[0].mesh;
  ASSERT_EQ(mesh->blendShapeCount(), 1);
  EXPECT_EQ(mesh->blendShapes()[0].name, "Fat");
  EXPECT_EQ(mesh->GetBlendShapeIndex("Fat"), 0);
  auto* r = world.CreateNode("n")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(mesh);
  for (float weight : {0.0f, 50.0f, 100.0f}) {
    // One renderer takes the three weights in turn, so the blended vertices have to be right again
    // after each change. At weight 50, vertex 1 is at -1 - 2 * 50 / 100 = -2.
    r->SetBlendShapeWeight(0, weight);
    const auto& v = r->BlendedVertices();
    // Vertex 1 sits at x = -1 and the shape moves it 2 further along -x at full weight.
    EXPECT_TRUE(Near(v.positions[1], {-1.0f - 2.0f * weight / 100.0f, 0, 0})) << "weight " << weight;
    EXPECT_TRUE(Near(v.positions[2], {0, 1, 0})) << "weight " << weight;
    EXPECT_TRUE(Near(v.normals[1], {0, 0, 1})) << "weight " << weight;
  }
}

INSTANTIATE_TEST_SUITE_P(DenseAndSparse, GltfBlendShapes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sparse" : "Dense"; });

TEST_F(GltfImport, BinaryFilesAndTheResourceStoreLoadTheSameModel) {
  dir.Write("Models/Pet.glb", TriangleGlb());
  resources::SetRoot(dir.path());
  auto model = resources::Load<Model>("Models/Pet");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->path(), "Models/Pet");
  EXPECT_EQ(model->meshes.at(0).mesh->vertexCount(), 3u);
  // As a mesh resource, a model path gives its first mesh.
  auto mesh = resources::Load<Mesh>("Models/Pet");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->blendShapeCount(), 1);
}

// The chunk claims 176 bytes where 168 follow, too many by exactly the 8 bytes of its header.
TEST_F(GltfImport, BinaryChunkClaimingMoreThanTheFileHoldsIsRefused) {
  LogCapture log;
  // The chunk's stated length still fits the file if its own header is not counted.
  EXPECT_EQ(Model::Import(dir.Write("Models/Pet.glb", TriangleGlb(8)), "Models/Pet"), nullptr);
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("binary chunk"), std::string::npos) << errors[0];
}

// One way to damage the valid triangle. The name becomes part of the test's name, so it has to be
// unique in the table and made of characters GoogleTest accepts there, such as letters and digits.
struct BrokenCase {
  const char* name;
  std::function<void(Json&)> breakIt;
  const char* expected;  // part of an error line
};

class GltfBroken : public GltfImport, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(GltfBroken, GivesNullWithAnErrorLine) {
  Json gltf = TriangleGltf{}.Build();
  GetParam().breakIt(gltf);
  LogCapture log;
  EXPECT_EQ(Load(gltf), nullptr);
  auto errors = log.texts();
  ASSERT_FALSE(errors.empty());
  // Several lines may be logged for one failure: each has to name the model, and the expected text
  // may stand in any of them.
  for (const auto& e : errors) EXPECT_NE(e.find("Models/Pet"), std::string::npos) << e;
  EXPECT_NE(Joined(errors).find(GetParam().expected), std::string::npos) << Joined(errors);
}

// Returns a reference into the document, so that cases can change the attributes in place.
// AddAccessor grows other arrays and leaves this object where it is.
Json& Attributes(Json& gltf) { return gltf["meshes"][0]["primitives"][0]["attributes"]; }

INSTANTIATE_TEST_SUITE_P(
    Table, GltfBroken,
    ::testing::Values(
        // The colour bytes read as 16-bit indices are far past the three vertices.
        BrokenCase{"IndexPastTheVertices", [](Json& j) { j["accessors"][4]["bufferView"] = 7; }, "index out of range"},
        BrokenCase{"FloatIndices", [](Json& j) { j["accessors"][4]["componentType"] = kFloat; },
                   "float numbers are not allowed"},
        BrokenCase{"NormalisedFloats", [](Json& j) { j["accessors"][0]["normalized"] = true; },
                   "normalised float numbers are not allowed"},
        BrokenCase{"UVsOfTheWrongType", [](Json& j) { j["accessors"][2]["type"] = "VEC3"; }, "wrong type"},
        BrokenCase{"SparseFloatIndices",
                   [](Json& j) {
                     j["accessors"][3]["sparse"] = {{"count", 1},
                                                    {"indices", {{"bufferView", 5}, {"componentType", kFloat}}},
                                                    {"values", {{"bufferView", 6}}}};
                   },
                   "sparse indices of float"},
        BrokenCase{"NaNPosition",
                   [](Json& j) {
                     Attributes(j)["POSITION"] =
                         AddAccessor(j, Bytes<float>({0, 0, 0, NAN, 0, 0, 0, 1, 0}), 3, "VEC3", kFloat);
                   },
                   "POSITION holds a number that is not finite"},
        BrokenCase{"InfiniteNormal",
                   [](Json& j) {
                     Attributes(j)["NORMAL"] =
                         AddAccessor(j, Bytes<float>({0, 0, 1, 0, 0, INFINITY, 0, 0, 1}), 3, "VEC3", kFloat);
                   },
                   "NORMAL holds a number that is not finite"},
        BrokenCase{"IndicesNotInTriangles", [](Json& j) { j["accessors"][4]["count"] = 2; }, "multiple of 3"},
        BrokenCase{"AccessorPastItsView", [](Json& j) { j["accessors"][0]["count"] = 4; }, "outside its buffer"},
        BrokenCase{"ViewPastItsBuffer", [](Json& j) { j["bufferViews"][0]["byteLength"] = 1000; },
                   "outside its buffer"},
        // Counts no file could back must fail before anything is allocated for them.
        BrokenCase{"AccessorCountWrapsAround", [](Json& j) { j["accessors"][0]["count"] = 1ull << 62; },
                   "outside its buffer"},
        BrokenCase{"UnbackedAccessorTooLarge",
                   [](Json& j) {
                     // An accessor without a view reads as zeros, so no buffer size limits its
                     // count and a separate limit has to catch 2^40 elements.
                     j["accessors"][0].erase("bufferView");
                     j["accessors"][0]["count"] = 1ull << 40;
                   },
                   "too many elements"},
        // Each read fits; together they would hold far more than the file does.
        BrokenCase{"AccessorsTogetherTooLarge",
                   [](Json& j) {
                     // 3 << 20 elements of three floats are 36 MiB. POSITION passes with that;
                     // NORMAL reads the same accessor and would bring the total to 72 MiB, so it
                     // is the one refused.
                     j["accessors"][0].erase("bufferView");
                     j["accessors"][0]["count"] = 3 << 20;
                     Attributes(j)["NORMAL"] = 0;
                   },
                   "NORMAL has too many elements for one model"},
        BrokenCase{"NormalCountDiffers", [](Json& j) { j["accessors"][1]["count"] = 2; }, "one element per vertex"},
        BrokenCase{"NoPositions", [](Json& j) { Attributes(j).erase("POSITION"); }, "no positions"},
        BrokenCase{"JointPastTheSkin",
                   [](Json& j) {
                     // The third vertex hangs on joint 2 of a skin with two.
                     Attributes(j)["JOINTS_0"] =
                         AddAccessor(j, Bytes<std::uint8_t>({0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}), 3, "VEC4", kUByte);
                     Attributes(j)["WEIGHTS_0"] =
                         AddAccessor(j, Bytes<float>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}), 3, "VEC4", kFloat);
                     j["skins"] = {{{"joints", {0, 1}}}};
                     j["nodes"][1]["skin"] = 0;
                   },
                   "joints its skin does not have"},
        BrokenCase{"InfiniteTranslation",
                   [](Json& j) {
                     // 1e300 is finite as a double but too large for a float, where it would
                     // become infinity.
                     j["nodes"][0]["translation"] = {1e300, 0, 0};
                   },
                   "not finite"},
        BrokenCase{"MissingChild", [](Json& j) { j["nodes"][0]["children"] = {7}; }, "missing child"},
        // Building the tree recurses once per level.
        BrokenCase{"HierarchyTooDeep",
                   [](Json& j) {
                     // Indexing past the end of a JSON array extends it, so this makes a chain of
                     // nodes 0, 1, 2 and so on up to 301, which is 302 levels.
                     for (int i = 1; i <= 300; ++i) j["nodes"][i]["children"] = {i + 1};
                     j["nodes"][301] = {{"name", "Leaf"}};
                   },
                   "deeper than 256"},
        BrokenCase{"NotGltf",
                   [](Json& j) {
                     j = Json{{"hello", 1}};
                   },
                   "cannot load"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GltfImport, PrimitivesJoinOneMeshWithDefaultsForWhatSomeOfThemLack) {
  Json gltf = TriangleGltf{}.Build();
  Json& primitives = gltf["meshes"][0]["primitives"];
  Json bare = primitives[0];
  bare["attributes"].erase("TEXCOORD_0");
  bare["attributes"].erase("COLOR_0");
  bare.erase("targets");
  // With the full primitive in the middle, there are gaps to fill both before and after it. Its
  // vertices become 3 to 5, between the bare 0 to 2 and 6 to 8.
  primitives = {bare, primitives[0], bare};
  auto model = Load(gltf);
  ASSERT_NE(model, nullptr);
  const Mesh& mesh = *model->meshes[0].mesh;
  ASSERT_EQ(mesh.vertexCount(), 9u);
  ASSERT_EQ(mesh.subMeshes().size(), 3u);
  // Each primitive counts its indices from 0, so in the joined mesh they are shifted by the
  // vertices before it: 0 + 3 = 3.
  EXPECT_EQ(mesh.indices()[mesh.subMeshes()[1].indexStart], 3u);
  ASSERT_EQ(mesh.uv().size(), 9u);
  ASSERT_EQ(mesh.colors().size(), 9u);
  for (std::size_t v : {0u, 2u, 6u, 8u}) {
    // A filled-in UV is (0, 0) as it stands; the flip of v, which would give (0, 1), isn't applied
    // to it.
    EXPECT_TRUE(Near(Vector3(mesh.uv()[v], 0), {0, 0, 0})) << v;
    EXPECT_TRUE(color::Approximately(mesh.colors()[v], color::White, 1e-6f)) << v;
  }
  EXPECT_TRUE(Near(Vector3(mesh.uv()[3], 0), {0, 1, 0}));
  EXPECT_TRUE(color::Approximately(mesh.colors()[4], color::Green, 1e-6f));
  // Only the middle primitive's second vertex moves with the shape.
  const auto& deltas = mesh.blendShapes().at(0).deltaPositions;
  ASSERT_EQ(deltas.size(), 9u);
  // The list covers the whole mesh, with zeros where a primitive has no target. The file's +2
  // along x arrives as -2.
  for (std::size_t v = 0; v < 9; ++v) EXPECT_TRUE(Near(deltas[v], v == 4 ? Vector3(-2, 0, 0) : Vector3(0))) << v;
}

TEST_F(GltfImport, ABadPrimitiveIsLeftOutAndTheOthersStay) {
  Json gltf = TriangleGltf{}.Build();
  Json bad = gltf["meshes"][0]["primitives"][0];
  // AddAccessor changes gltf but not the copy in bad, which joins the document on the next line as
  // primitive 1.
  bad["attributes"]["POSITION"] = AddAccessor(gltf, Bytes<float>({0, 0, 0, NAN, 0, 0, 0, 1, 0}), 3, "VEC3", kFloat);
  gltf["meshes"][0]["primitives"].push_back(bad);
  LogCapture log;
  auto model = Load(gltf);
  ASSERT_NE(model, nullptr);
  const Mesh& mesh = *model->meshes[0].mesh;
  EXPECT_EQ(mesh.vertexCount(), 3u);
  EXPECT_EQ(mesh.subMeshes().size(), 1u);
  // The material list keeps one entry for each sub-mesh, so the dropped primitive's material has
  // to go as well.
  EXPECT_EQ(model->meshes[0].materials.size(), 1u);
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("primitive 1 POSITION"), std::string::npos) << errors[0];
}

// A buffer URI and what the folders hold for it. The buffer's bytes are the real ones wherever
// they are planted, so a refusal is the only way the load can fail.
struct UriCase {
  const char* name;
  std::function<std::string(const TempDir& resources, const TempDir& workingDir)> plant;  // gives the URI
  const char* expected;  // part of the error line; null when the model loads
};

// Moves the process into a second folder of its own, so that a test can tell the model's folder
// from the working directory.
class GltfBufferUri : public GltfImport, public ::testing::WithParamInterface<UriCase> {
 protected:
  GltfBufferUri() { fs::current_path(workingDir.path()); }
  // The destructor body runs before workingDir is destroyed, so the process has left the folder by
  // then.
  ~GltfBufferUri() override { fs::current_path(previous); }

  TempDir workingDir;
  // Member initialisers run before the constructor body, so this holds the directory from before
  // the move.
  fs::path previous = fs::current_path();
};

TEST_P(GltfBufferUri, ResolvesOnlyInsideTheModelsFolder) {
  const UriCase& c = GetParam();
  TriangleGltf triangle;
  triangle.bufferUri = c.plant(dir, workingDir);
  LogCapture log;
  auto model = Load(triangle.Build());
  auto errors = log.texts();
  if (!c.expected) {
    ASSERT_NE(model, nullptr) << Joined(errors);
    EXPECT_EQ(model->meshes.at(0).mesh->vertexCount(), 3u);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    return;
  }
  EXPECT_EQ(model, nullptr);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("Models/Pet"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
}

// The triangle's buffer as a file below `folder`.
fs::path PlantBuffer(const TempDir& folder, const char* rel) { return folder.Write(rel, TriangleGltf::Bin()); }

INSTANTIATE_TEST_SUITE_P(
    Table, GltfBufferUri,
    ::testing::Values(UriCase{"Sibling",
                              [](const TempDir& r, const TempDir&) {
                                PlantBuffer(r, "Models/Pet.bin");
                                return "Pet.bin";
                              },
                              nullptr},
                      UriCase{"SubFolder",
                              [](const TempDir& r, const TempDir&) {
                                PlantBuffer(r, "Models/Data/Pet.bin");
                                return "Data/../Data/Pet.bin";
                              },
                              nullptr},
                      UriCase{"LinkThatStaysInside",
                              [](const TempDir& r, const TempDir&) {
                                const fs::path data = PlantBuffer(r, "Models/Data/Pet.bin").parent_path();
                                fs::create_directory_symlink(data, r.path() / "Models/Link");
                                return "Link/Pet.bin";
                              },
                              nullptr},
                      UriCase{"ParentFolder",
                              [](const TempDir& r, const TempDir&) {
                                PlantBuffer(r, "secret.bin");
                                return "../secret.bin";
                              },
                              "the URI '../secret.bin' leads outside the model's folder"},
                      // The importer decodes URIs before it opens them; the decoded form is what is checked.
                      UriCase{"EncodedParentFolder",
                              [](const TempDir& r, const TempDir&) {
                                PlantBuffer(r, "secret.bin");
                                return "%2e%2e/secret.bin";
                              },
                              "the URI '../secret.bin' leads outside"},
                      UriCase{"SystemFile", [](const TempDir&, const TempDir&) { return "/etc/passwd"; },
                              "the URI '/etc/passwd' leads outside"},
                      UriCase{
                          "AbsolutePathIntoTheFolder",
                          [](const TempDir& r, const TempDir&) { return PlantBuffer(r, "Models/Pet.bin").string(); },
                          "leads outside"},
                      UriCase{"LinkThatLeaves",
                              [](const TempDir& r, const TempDir&) {
                                // secret.bin is written next to Models, which doesn't create that
                                // folder, and the link needs it to exist.
                                fs::create_directories(r.path() / "Models");
                                // The URI itself has no .. in it; the path leaves the folder once
                                // the link is followed.
                                fs::create_symlink(PlantBuffer(r, "secret.bin"), r.path() / "Models/Pet.bin");
                                return "Pet.bin";
                              },
                              "the URI 'Pet.bin' leads outside"},
                      UriCase{"OnlyInTheWorkingDirectory",
                              [](const TempDir&, const TempDir& w) {
                                // The file lies where a plain relative open would find it, so "not
                                // found" shows that URIs are looked up in the model's folder.
                                PlantBuffer(w, "Pet.bin");
                                return "Pet.bin";
                              },
                              "not found"},
                      UriCase{"TooLarge",
                              [](const TempDir& r, const TempDir&) {
                                // Growing the file adds zeros after the real bytes, up to 65 MiB,
                                // one above the limit.
                                fs::resize_file(PlantBuffer(r, "Models/Pet.bin"), std::uintmax_t(65) << 20);
                                return "Pet.bin";
                              },
                              "larger than 64 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GltfImport, AnImageOutsideTheFolderLeavesTheMaterialWithoutItsTexture) {
  Json gltf = TriangleGltf{}.Build();
  dir.Write("skin.png", "not read");
  gltf["images"][0]["uri"] = "../skin.png";
  LogCapture log;
  auto model = Load(gltf);
  ASSERT_NE(model, nullptr);
  // A refused image is milder than a refused buffer: the model still loads and the texture path
  // stays empty.
  EXPECT_EQ(model->materials.at(0)->GetTexturePath("_MainTex"), "");
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("the URI '../skin.png' leads outside"), std::string::npos) << errors[0];
}

TEST_F(GltfImport, JsonNestedTooDeeplyIsRefusedBeforeItIsWalked) {
  Json gltf = TriangleGltf{}.Build();
  // Parsed naively, each level of extras costs a stack frame.
  const int depth = 100000;
  // The marker is swapped for the nested arrays in the finished text, which spares the test from
  // building 100000 nested Json values.
  gltf["extras"] = "@";
  std::string text = gltf.dump();
  // The 3 characters replaced are the @ with its quotes, which leaves valid JSON: 100000 opening
  // brackets and as many closing ones.
  text.replace(text.find("\"@\""), 3, std::string(depth, '[') + std::string(depth, ']'));
  LogCapture log;
  EXPECT_EQ(Model::Import(dir.Write("Models/Pet.gltf", text), "Models/Pet"), nullptr);
  EXPECT_EQ(Model::Import(dir.Write("Models/Pet.glb", Glb(text)), "Models/Pet"), nullptr);
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 2u) << Joined(errors);
  for (const auto& e : errors) EXPECT_NE(e.find("model Models/Pet nests deeper than 256"), std::string::npos) << e;
}

TEST_F(GltfImport, MissingOrGarbledFilesGiveNullWithAnErrorLine) {
  LogCapture log;
  // Nothing was written at this path. The errors are checked below in the order of the two
  // imports.
  EXPECT_EQ(Model::Import(dir.path() / "Models/None.gltf", "Models/None"), nullptr);
  auto file = dir.Write("Models/Garbled.gltf", "{ not json");
  EXPECT_EQ(Model::Import(file, "Models/Garbled"), nullptr);
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Models/None"), std::string::npos);
  EXPECT_NE(errors[1].find("Models/Garbled"), std::string::npos);
}

}  // namespace
