/*
 * Checks the geometry of the built-in primitive meshes and the upkeep rules of Mesh itself. A
 * table of expected shapes drives three parameterized tests covering sizes and counts, normals,
 * and triangle winding. Separate tests cover the sharing of built-in meshes, the quad's UV layout,
 * the consistency check in Problem() and recalculated normals. Winding and normals have to agree
 * throughout, because culling goes by winding.
 */
#include "engine/render/Mesh.h"

#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_math::Near;

namespace {

struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  int vertexCount;  // -1: not pinned (round shapes)
  // Compared only when vertexCount is pinned, so the 0 given for round shapes is ignored.
  int indexCount;
  Vector3 size;
  bool closed;               // normals point away from the centre
  Vector3 faceNormal{0.0f};  // for flat shapes: every normal
};

// GoogleTest calls this to show the parameter, so a failure prints the shape's name instead of raw
// bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, HaveTheirSizeCountsAndConsistentArrays) {
  const auto& c = GetParam();
  auto mesh = Mesh::Primitive(c.type);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Problem(), "");
  if (c.vertexCount >= 0) {
    EXPECT_EQ(mesh->vertexCount(), std::size_t(c.vertexCount));
    EXPECT_EQ(mesh->indices().size(), std::size_t(c.indexCount));
  }
  EXPECT_EQ(mesh->normals().size(), mesh->vertexCount());
  EXPECT_EQ(mesh->uv().size(), mesh->vertexCount());
  EXPECT_TRUE(Near(mesh->bounds().center, vec::Zero));
  EXPECT_TRUE(Near(mesh->bounds().size(), c.size, 1e-5f));
  for (const Vector2& uv : mesh->uv()) {
    EXPECT_GE(std::min(uv.x, uv.y), 0.0f);
    EXPECT_LE(std::max(uv.x, uv.y), 1.0f);
  }
}

TEST_P(Primitives, NormalsAreUnitAndOutward) {
  const auto& c = GetParam();
  auto mesh = Mesh::Primitive(c.type);
  for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
    const Vector3& n = mesh->normals()[i];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << "vertex " << i;
    // The bounds are centred on the origin, so a vertex position doubles as the direction out from
    // the centre. A positive dot product with it means the normal points outward.
    if (c.closed)
      EXPECT_GT(glm::dot(n, mesh->vertices()[i]), 0.0f) << "vertex " << i;
    else
      EXPECT_TRUE(Near(n, c.faceNormal)) << "vertex " << i;
  }
}

// The renderer culls by winding: cross(b - a, c - a) must point out of the front, where the
// normals point, and no triangle may be degenerate.
TEST_P(Primitives, EveryTriangleFacesAlongItsNormals) {
  auto mesh = Mesh::Primitive(GetParam().type);
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& idx = mesh->indices();
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    // The length of this cross product is twice the triangle's area, so a value near zero reveals
    // a degenerate triangle.
    Vector3 face = vec::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
    // The sum needs no scaling, since only the sign of the dot product matters. It also suits
    // curved surfaces, where the three corner normals differ.
    Vector3 normal = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
    EXPECT_GT(glm::length(face), 1e-7f) << "triangle " << t / 3;
    EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
  }
}

// The cube has 6 faces x 4 vertices = 24, as corners cannot be shared between faces with different
// normals, and 6 x 2 triangles x 3 = 36 indices. The plane is a grid of 11 x 11 = 121 vertices,
// giving 10 x 10 x 2 x 3 = 600 indices. The lambda's names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    All, Primitives,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", 24, 36, {1, 1, 1}, true},
                      PrimitiveCase{PrimitiveType::Sphere, "Sphere", -1, 0, {1, 1, 1}, true},
                      PrimitiveCase{PrimitiveType::Capsule, "Capsule", -1, 0, {1, 2, 1}, true},
                      PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", -1, 0, {1, 2, 1}, true},
                      PrimitiveCase{PrimitiveType::Plane, "Plane", 121, 600, {10, 0, 10}, false, vec::Up},
                      PrimitiveCase{PrimitiveType::Quad, "Quad", 4, 6, {1, 1, 0}, false, vec::Back}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshes, AreMadeOnceAndLoadByTheirBuiltinPath) {
  auto cube = Mesh::Primitive(PrimitiveType::Cube);
  // Compares pointers, not contents: repeated requests must hand out the same mesh.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), cube);
  EXPECT_EQ(cube->path(), "Builtin/Cube");
  EXPECT_EQ(Mesh::Load("Builtin/Cube"), cube);
  EXPECT_EQ(Mesh::Load("Builtin/Quad"), Mesh::Primitive(PrimitiveType::Quad));
}

TEST(PrimitiveMeshes, QuadUVOriginIsBottomLeftSeenFromTheCamera) {
  // A camera looking along +z sees +x to its right and +y up.
  auto quad = Mesh::Primitive(PrimitiveType::Quad);
  for (std::size_t i = 0; i < quad->vertexCount(); ++i) {
    const Vector3& p = quad->vertices()[i];
    // The corner (-0.5, -0.5) must have UV (0, 0) and the corner (0.5, 0.5) UV (1, 1).
    EXPECT_TRUE(Near(Vector3(quad->uv()[i], 0.0f), Vector3(p.x + 0.5f, p.y + 0.5f, 0.0f)));
  }
}

// Each fault is undone before the next is added, so a non-empty Problem() can only come from the
// newest one: one normal for three vertices, index 3 where 2 is the highest, then a blend shape
// with one delta for three vertices. Having no normals at all is allowed.
TEST(MeshData, ProblemNamesArraysThatDisagree) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m.SetIndices({0, 1, 2});
  EXPECT_EQ(m.Problem(), "");
  m.SetNormals({vec::Up});
  EXPECT_NE(m.Problem(), "");
  m.SetNormals({});
  m.SetIndices({0, 1, 3});
  EXPECT_NE(m.Problem(), "");
  m.SetIndices({0, 1, 2});
  m.AddBlendShape({"short", 100.0f, {vec::Up}, {}});
  EXPECT_NE(m.Problem(), "");
}

// Worked through: cross((0, 1, 0), (1, 0, 0)) = (0, 0, -1), which is vec::Back. Swapping two
// indices would flip the sign.
TEST(MeshData, RecalculatedNormalsFollowTheClockwiseFrontFace) {
  Mesh m;
  // Clockwise seen from -z: the front faces a camera looking along +z.
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m.SetIndices({0, 1, 2});
  m.RecalculateNormals();
  for (const Vector3& n : m.normals()) EXPECT_TRUE(Near(n, vec::Back));
}

}  // namespace
