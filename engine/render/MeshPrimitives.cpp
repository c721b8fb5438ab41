// The built-in shapes. Every surface is built from two pieces that get the winding right once:
// a grid of quads on a plane and a profile revolved about the y axis.
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kRoundSegments = 24;  // around the y axis
constexpr int kSphereRings = 16;    // pole to pole

struct Builder {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  // Corners in clockwise order seen from the front; coincident corners (poles, seams of zero
  // height) leave out the triangles they would flatten.
  void Quad(std::uint32_t bottomLeft, std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomRight) {
    Triangle(bottomLeft, topLeft, topRight);
    Triangle(bottomLeft, topRight, bottomRight);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (positions[a] == positions[b] || positions[b] == positions[c] || positions[a] == positions[c]) return;
    indices.insert(indices.end(), {a, b, c});
  }

  // A width x height rectangle facing `normal`, `up` along its height; UV (0, 0) at its
  // bottom-left as seen from the front.
  void Grid(const Vector3& center, const Vector3& normal, const Vector3& up, float width, float height, int columns,
            int rows) {
    // Seen from the front (looking along -normal) in a left-handed frame, right = normal x up.
    const Vector3 right = vec::Cross(normal, up);
    const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) {
        float u = float(i) / float(columns), v = float(j) / float(rows);
        Add(center + right * ((u - 0.5f) * width) + up * ((v - 0.5f) * height), normal, {u, v});
      }
    auto at = [&](int i, int j) { return first + std::uint32_t(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  }

  // A point of a profile in the (radius, y) half-plane with its normal there.
  struct ProfilePoint {
    float radius, y, normalRadial, normalY;
  };
  // Sweeps a profile, listed from bottom to top, once around the y axis. V runs with height.
  void Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    const float yMin = profile.front().y, yMax = profile.back().y;
    const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
    for (const ProfilePoint& p : profile)
      for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * mathf::PI * float(j) / float(segments);
        float c = Snap(std::cos(phi)), s = Snap(std::sin(phi));
        Add({p.radius * c, p.y, p.radius * s}, {p.normalRadial * c, p.normalY, p.normalRadial * s},
            {float(j) / float(segments), (p.y - yMin) / (yMax - yMin)});
      }
    // Growing angle turns from +x towards +z, which is to the right seen from outside.
    auto at = [&](std::size_t k, int j) { return first + std::uint32_t(k * (segments + 1) + j); };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
      for (int j = 0; j < segments; ++j) Quad(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1));
  }

  // A flat disc at height y facing up (+1) or down (-1), with UVs projected from above.
  void Disc(float y, float facing, float radius, int segments) {
    const std::uint32_t center = Add({0.0f, y, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
      float phi = 2.0f * mathf::PI * float(j) / float(segments);
      float c = Snap(std::cos(phi)), s = Snap(std::sin(phi));
      Add({radius * c, y, radius * s}, {0.0f, facing, 0.0f}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
      std::uint32_t a = center + 1 + std::uint32_t(j), b = center + 1 + std::uint32_t((j + 1) % segments);
      // Seen from above, growing angle turns anticlockwise; the upward face runs the other way.
      if (facing > 0.0f)
        Triangle(center, b, a);
      else
        Triangle(center, a, b);
    }
  }

  // Exact zeros at the quarter turns keep the poles and the bounds exact.
  static float Snap(float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; }

  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    mesh->SetPath("Builtin/" + name);
    return mesh;
  }
};

// An arc of a circle of radius r centred at height cy, from angle a0 to a1 (radians above the
// horizontal), with the circle's outward normals.
void Arc(std::vector<Builder::ProfilePoint>& out, float r, float cy, float a0, float a1, int steps) {
  for (int k = 0; k <= steps; ++k) {
    float a = a0 + (a1 - a0) * float(k) / float(steps);
    float c = Builder::Snap(std::cos(a)), s = Builder::Snap(std::sin(a));
    out.push_back({r * c, cy + r * s, c, s});
  }
}

std::shared_ptr<Mesh> BuildCube() {
  Builder b;
  const Vector3 faces[6][2] = {{vec::Right, vec::Up},     {vec::Left, vec::Up},    {vec::Up, vec::Forward},
                               {vec::Down, vec::Forward}, {vec::Forward, vec::Up}, {vec::Back, vec::Up}};
  for (const auto& f : faces) b.Grid(f[0] * 0.5f, f[0], f[1], 1.0f, 1.0f, 1, 1);
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> BuildSphere(const char* name, int rings, int segments) {
  Builder b;
  std::vector<Builder::ProfilePoint> profile;
  Arc(profile, 0.5f, 0.0f, -mathf::PI / 2, mathf::PI / 2, rings);
  b.Revolve(profile, segments);
  return b.Finish(name);
}

std::shared_ptr<Mesh> BuildCapsule() {
  Builder b;
  std::vector<Builder::ProfilePoint> profile;
  // Two hemispheres; the band between their equators is the straight part.
  Arc(profile, 0.5f, -0.5f, -mathf::PI / 2, 0.0f, kSphereRings / 2);
  Arc(profile, 0.5f, 0.5f, 0.0f, mathf::PI / 2, kSphereRings / 2);
  b.Revolve(profile, kRoundSegments);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> BuildCylinder() {
  Builder b;
  b.Revolve({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, kRoundSegments);
  b.Disc(1.0f, 1.0f, 0.5f, kRoundSegments);
  b.Disc(-1.0f, -1.0f, 0.5f, kRoundSegments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> BuildPlane() {
  Builder b;
  b.Grid(vec::Zero, vec::Up, vec::Forward, 10.0f, 10.0f, 10, 10);
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
  Builder b;
  b.Grid(vec::Zero, vec::Back, vec::Up, 1.0f, 1.0f, 1, 1);
  return b.Finish("Quad");
}

constexpr std::array kPrimitiveTypes = {PrimitiveType::Cube,     PrimitiveType::Sphere, PrimitiveType::Capsule,
                                        PrimitiveType::Cylinder, PrimitiveType::Plane,  PrimitiveType::Quad};

}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static const std::array<std::shared_ptr<Mesh>, kPrimitiveTypes.size()> meshes = {
      BuildCube(), BuildSphere("Sphere", kSphereRings, kRoundSegments), BuildCapsule(), BuildCylinder(), BuildPlane(),
      BuildQuad()};
  return meshes[static_cast<std::size_t>(type)];
}

std::shared_ptr<Mesh> Mesh::CoarseSphere() {
  static const std::shared_ptr<Mesh> mesh = BuildSphere("CoarseSphere", kSphereRings / 2, kRoundSegments / 2);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
  for (PrimitiveType type : kPrimitiveTypes) {
    auto mesh = Primitive(type);
    if (mesh->path() == path) return mesh;
  }
  return resources::Load<Mesh>(path);
}

}  // namespace engine
