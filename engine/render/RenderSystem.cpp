/*
 * Turns the active part of the node tree into OpenGL draw calls, once per frame. One walk gathers
 * cameras, renderers, animators, particle systems and a sun; then each camera, in depth order,
 * culls the renderers against its view, sorts what is left into draw items and draws them,
 * followed by the UI lists tied to that camera. UI lists without a camera come last, over
 * everything on the screen. The per-frame and per-camera state lives in one Impl and is
 * overwritten as the frame goes on, so the camera matrices must be set before items are collected,
 * and items collected before they are drawn. When drawing is off, the same walk and visibility
 * test still run, so that animators learn what is in view.
 */
#include "engine/render/RenderSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/StableSort.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/render/ShaderPrograms.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIDrawList.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// Property names are turned into ids once at start-up, so the material lookups made for every draw
// item compare ids and not strings.
const int kColorId = Material::PropertyToID("_Color");
const int kMainTexId = Material::PropertyToID("_MainTex");
const int kCutoffId = Material::PropertyToID("_Cutoff");
const int kEmissionId = Material::PropertyToID("_EmissionColor");
const int kShadowColorId = Material::PropertyToID("_ShadowColor");
const int kCenterOffsetId = Material::PropertyToID("_CenterOffset");
const int kAngleId = Material::PropertyToID("_Angle");
const int kRangeId = Material::PropertyToID("_Range");
const int kSoftId = Material::PropertyToID("_Soft");

// Below this radius on screen, in pixels, a sphere is drawn coarse: its facets then stray from
// the true outline by under half a pixel. The software rasteriser shades and bins every vertex on
// the drawing thread, and a level's small round details (eyes, fruit, dollops) are most of them.
constexpr float kCoarseSpherePixels = 12.0f;

// What one frame draws, found in one walk over the active part of the tree. Kept from frame to
// frame so that its lists keep their storage.
struct Scene {
  // An animator found on the way down, with the nearest one above it (-1: none); noted once seen.
  struct AnimatorLink {
    // The pointers here and in the lists below are not owned. They hold only for the frame whose
    // walk found them, which is why the walk starts by clearing everything.
    Animator* animator;
    int above;
    bool noted;
  };

  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  // Runs parallel to `renderers`: both get one entry in the same step of the walk, so the same
  // index serves both.
  std::vector<int> animatorOf;  // per renderer: the nearest animator at or above its node, or -1
  std::vector<AnimatorLink> animators;
  std::vector<ParticleSystem*> particleSystems;
  // The first enabled directional light the walk meets; later ones are ignored. Null when there is
  // none.
  Light* sun = nullptr;

  void Clear() {
    cameras.clear();
    renderers.clear();
    animatorOf.clear();
    animators.clear();
    particleSystems.clear();
    sun = nullptr;
  }

  // The animators above a renderer that is drawn are seen (see Animator's culling). A link
  // already noted had its own above it noted with it.
  void NoteRendered(int link) {
    // Climbs from the nearest animator to the outermost. Say animators 1 and 2 both sit under 0: a
    // renderer under 2 notes 2 and 0, and a later one under 1 notes 1 and stops at 0. However many
    // renderers share an animator, it is told once a frame.
    while (link >= 0) {
      AnimatorLink& a = animators[static_cast<std::size_t>(link)];
      if (a.noted) return;
      a.noted = true;
      a.animator->NoteRendered();
      link = a.above;
    }
  }
  // A renderer with no animator above it (-1) counts as noted, since there is nobody to tell. That
  // lets NoteSeen skip its visibility test.
  bool Noted(int link) const { return link < 0 || animators[static_cast<std::size_t>(link)].noted; }
};

// Depth-first, parents before children. `animator` is passed by value, so an animator found on
// this node applies to the node and its descendants but not to its siblings. An inactive node ends
// the walk for its whole subtree.
void Scan(Node& node, Scene& scene, int animator) {
  if (!node.activeInHierarchy()) return;
  // Looked up before the components are listed, so renderers on the animator's own node are linked
  // to it wherever it stands in the component order.
  if (auto* a = node.GetComponent<Animator>()) {
    scene.animators.push_back({a, animator, false});
    animator = static_cast<int>(scene.animators.size()) - 1;
  }
  for (const auto& c : node.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    Component* raw = c.get();
    // A ParticleSystemRenderer is a Renderer too and lands in this list, but Sight finds neither
    // sprite nor mesh for it, so it adds no item of its own.
    if (auto* r = Node::As<Renderer>(raw)) {
      scene.renderers.push_back(r);
      scene.animatorOf.push_back(animator);
    } else if (auto* cam = Node::As<Camera>(raw))
      scene.cameras.push_back(cam);
    else if (auto* ps = Node::As<ParticleSystem>(raw))
      scene.particleSystems.push_back(ps);
    else if (auto* light = Node::As<Light>(raw); light && !scene.sun && light->lightType == LightType::Directional)
      scene.sun = light;
  }
  for (const auto& child : node.children()) Scan(*child, scene, animator);
}

enum class ItemKind { Mesh, Skinned, Sprite, Particles };

// What a camera would draw of a renderer in its layers: nothing (no kind) without a mesh or
// sprite, or when it lies wholly outside the view. Skinned meshes are tested where their bones put
// them; particle renderers go with their systems.
struct Sighting {
  // Empty means there is nothing to draw. The other fields may be filled in only when this is set.
  std::optional<ItemKind> kind;
  std::shared_ptr<Mesh> mesh;
  Bounds bounds;
};

// Shared by Collect and NoteSeen, so drawn and undrawn frames agree on what counts as in view.
Sighting Sight(Renderer& r, const Frustum& frustum) {
  if (auto* sprite = Node::As<SpriteRenderer>(&r)) {
    if (!sprite->sprite) return {};
    // A sprite is not tested against the frustum; having a picture is enough. Mesh and bounds stay
    // empty, and Collect takes its depth from the node's position instead.
    return {ItemKind::Sprite, nullptr, {}};
  }
  Sighting s;
  const SkinnedMeshRenderer* skinned = Node::As<SkinnedMeshRenderer>(&r);
  if (skinned) {
    s.mesh = skinned->sharedMesh();
  } else if (Node::As<MeshRenderer>(&r)) {
    if (auto* filter = r.GetComponent<MeshFilter>()) s.mesh = filter->mesh();
  }
  if (!s.mesh) return {};
  // For a skinned mesh these bounds serve the depth sorting only; the view test below uses the
  // bounds that follow the bones.
  s.bounds = r.bounds();
  if (!frustum.Intersects(skinned ? skinned->skinnedBounds() : s.bounds)) return {};
  s.kind = skinned ? ItemKind::Skinned : ItemKind::Mesh;
  return s;
}

struct DrawItem {
  ItemKind kind;
  // Draw casts this back by `kind`, so the two must match: a ParticleSystem for Particles, a
  // SpriteRenderer for Sprite, a SkinnedMeshRenderer for Skinned.
  Component* source;           // the renderer, or the particle system
  Material* material;          // null: the shader's defaults
  std::shared_ptr<Mesh> mesh;  // meshes and skinned meshes only
  // Points at the ShaderInfo that the lookup returned by reference, so that object must outlive
  // the item list.
  const ShaderInfo* shader;
  int subMesh;
  int queue;
  int sortingOrder;
  float depth;        // along the camera's forward axis
  std::size_t found;  // the order it was found in, which breaks ties
};

// A strict total order: `found` differs for every item of a camera, so no two compare equal and
// std::sort gives the same result each frame. The queue outranks everything, then opaque goes
// before transparent. sortingOrder counts among transparent items only.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  bool ta = a.shader->transparent(), tb = b.shader->transparent();
  if (ta != tb) return !ta;
  if (!ta) {
    if (a.depth != b.depth) return a.depth < b.depth;  // front to back: hidden pixels fail the depth test early
  } else {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Back to front, since blending mixes each item with what already lies behind it.
    if (a.depth != b.depth) return a.depth > b.depth;
  }
  return a.found < b.found;
}

// A pixel projection for UI lists: screen pixels with the origin bottom-left; z is flattened so
// whatever depth a canvas puts on its vertices is never clipped.
Matrix4x4 PixelProjection(int width, int height) {
  // Maps x from 0..width and y from 0..height to -1..1: in a target 800 wide, x = 200 becomes 200
  // * 2 / 800 - 1 = -0.5.
  Matrix4x4 m = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  m[2][2] = 0.0f;
  return m;
}

void SetBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque. Drawing alpha 0.5 over
      // alpha 1 gives 0.5 + 1 * 0.5 = 1; with the colour factors it would give 0.5 * 0.5 + 0.5 =
      // 0.75, and a capture would come out partly see-through.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds colour weighted by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

// The Uniform overloads act on the program in use, so glUseProgram comes first. A location of -1
// is ignored by OpenGL, so a program that lacks a uniform needs no check here.
void Uniform(int location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

// Whether the first camera that draws on the screen clears its colour and depth all over.
bool ClearsWholeScreen(const std::vector<Camera*>& cameras, const GlRenderTarget& screen) {
  auto it = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
  // Without a camera on the screen nobody else would clear it, so DrawFrame has to.
  if (it == cameras.end()) return false;
  const Camera& first = **it;
  if (first.clearFlags != CameraClearFlags::Skybox && first.clearFlags != CameraClearFlags::SolidColor) return false;
  const Rect px = first.pixelRect();
  // Rounds the edges just as DrawCamera does. The two must agree, or a strip of pixels could keep
  // the last frame's picture.
  return std::lround(px.x) <= 0 && std::lround(px.y) <= 0 && std::lround(px.xMax()) >= screen.width() &&
         std::lround(px.yMax()) >= screen.height();
}
void Uniform(int location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }
void Uniform(int location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

float FloatOr(const Material* m, int id, float fallback) {
  return m && m->HasProperty(id) ? m->GetFloat(id) : fallback;
}

// The band of the highlight program; a material that leaves a property out gets the shader's
// default, with the band off to one side.
void SetHighlightUniforms(const GlProgram& program, const Material* m) {
  const auto& u = program.uniforms();
  // Only programs with the band have this uniform, so callers may pass any program. The program
  // must already be in use.
  if (u.centerOffset < 0) return;
  glUniform1f(u.centerOffset, FloatOr(m, kCenterOffsetId, -1.0f));
  glUniform1f(u.angle, FloatOr(m, kAngleId, 45.0f));
  glUniform1f(u.range, FloatOr(m, kRangeId, 0.2f));
  glUniform1f(u.soft, FloatOr(m, kSoftId, 0.1f));
}

// A white dot fading out to its rim: what particles look like without a texture of their own.
std::shared_ptr<Texture2D> MakeParticleDot() {
  constexpr int kSize = 32;
  auto tex = std::make_shared<Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives 0.5 / 32 * 2 - 1 = -0.969 and column 15
      // gives -0.031, so the dot is centred between the middle pixels.
      float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      // 1 at the centre, falling to 0 at distance 1. The corners lie about 1.37 away and would go
      // negative, hence the clamp.
      float a = mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      // The smoothstep curve 3a^2 - 2a^3 flattens both ends, so neither the rim nor the centre
      // shows an edge: a = 0.25 becomes 0.156 and 0.5 stays 0.5.
      tex->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
    }
  tex->Apply();
  return tex;
}

}  // namespace

struct RenderSystem::Impl {
  std::unique_ptr<GraphicsDevice> device;  // first member: outlives every GL object below
  // The cutout variants discard; the others leave the rasteriser free to skip hidden pixels
  // before shading them.
  std::unique_ptr<GlProgram> lit, litCutout, unlit, unlitCutout, highlight;
  std::unique_ptr<GpuMeshes> meshes;
  std::shared_ptr<Texture2D> particleDot = MakeParticleDot();
  // Entries are never removed, so a path that failed once is not tried again for as long as this
  // render system lives, even if the file turns up later.
  std::set<std::string, std::less<>> missingTextures;  // reported once each
  // Screenshots asked for before this frame's drawing; Render writes them once the frame is
  // finished. A waiting entry makes Render draw even while `drawing` is off.
  std::vector<std::filesystem::path> pendingCaptures;
  bool drawing = true;
  bool drawn = false;  // the screen target holds a finished frame
  int drawCalls = 0;   // of the frame being drawn, or the last one
  std::int64_t drawnIndices = 0;

  // Per frame.
  Scene scene;
  // Gathered anew each frame from the UI source and not owned; the lists must stay in place until
  // DrawFrame returns.
  std::vector<const UIDrawList*> uiLists;

  // Per camera.
  Matrix4x4 viewProj{1.0f};
  Vector3 cameraPos{0.0f}, cameraForward{0, 0, 1}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
  std::vector<DrawItem> items;
  // Scratch storage for sprites and particles, refilled for each such item and kept so that it
  // need not be allocated again.
  std::vector<UIVertex> streamVertices;
  std::vector<std::uint32_t> streamIndices;

  const std::shared_ptr<GlContext>& context() const { return device->context(); }
  // Unlit leaves the switch so that the function ends in a return for any value. The highlight
  // program has no cutout variant, so the flag is ignored for it.
  const GlProgram& ProgramFor(const ShaderInfo& shader) const {
    switch (shader.shading) {
      case ShadingModel::Lit: return shader.cutout ? *litCutout : *lit;
      case ShadingModel::Unlit: break;
      case ShadingModel::Highlight: return *highlight;
    }
    return shader.cutout ? *unlitCutout : *unlit;
  }
  // Create checks this list for programs that failed to build, and DrawCamera sets the camera's
  // uniforms on each entry. A new program has to be added here, or it would draw with no camera.
  std::array<const GlProgram*, 5> programs() const {
    return {lit.get(), litCutout.get(), unlit.get(), unlitCutout.get(), highlight.get()};
  }

  void ScanScene(World& world);
  void NoteSeen(World& world);
  void DrawFrame(World& world);
  GlRenderTarget* TargetOf(const Camera& camera);
  void DrawCamera(Camera& camera, GlRenderTarget& target);
  void SetCameraUniforms(const GlProgram& program);
  void Collect(const Camera& camera);
  void Draw(const DrawItem& item);
  void BindMaterial(const GlProgram& program, const DrawItem& item, const Texture2D* override);
  void BindTexture(const std::shared_ptr<Asset>& asset, const Texture2D& fallback);
  std::shared_ptr<Asset> LoadTexture(Material& material);
  void DrawUI(const UIDrawList& list, int width, int height);
  void BindUIMaterial(const Material* material);
  void DrawStream(const GlProgram& program);
  void DrawElements(std::size_t count, std::size_t first);
};

// ---- creation ----------------------------------------------------------------------------------

std::unique_ptr<RenderSystem> RenderSystem::Create(std::unique_ptr<GraphicsDevice> device) {
  if (!device) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->device = std::move(device);
  impl->device->MakeCurrent();
  impl->lit = GlProgram::Create(impl->context(), ShadingModel::Lit, false);
  impl->litCutout = GlProgram::Create(impl->context(), ShadingModel::Lit, true);
  impl->unlit = GlProgram::Create(impl->context(), ShadingModel::Unlit, false);
  impl->unlitCutout = GlProgram::Create(impl->context(), ShadingModel::Unlit, true);
  impl->highlight = GlProgram::Create(impl->context(), ShadingModel::Highlight, false);
  const auto all = impl->programs();
  if (std::find(all.begin(), all.end(), nullptr) != all.end()) {
    log::Error("render: the built-in shaders do not build; drawing is off");
    return nullptr;
  }
  impl->meshes = std::make_unique<GpuMeshes>(impl->context());
  // What a mesh without normals, uvs or colours reads for them.
  glVertexAttrib3f(attribute::kNormal, 0.0f, 1.0f, 0.0f);
  // Current attribute values belong to the context, not to a vertex array, so setting them once
  // here serves every mesh that leaves an array disabled.
  glVertexAttrib2f(attribute::kUV, 0.0f, 0.0f);
  glVertexAttrib4f(attribute::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib2f(attribute::kArea, 0.0f, 0.0f);
  // Front faces wind clockwise on screen (left-handed space seen down +z).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(impl)));
}

RenderSystem::RenderSystem(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

RenderSystem::~RenderSystem() {
  // The members are destroyed after this body, and their OpenGL objects can only be released with
  // their own context current.
  if (m_impl) m_impl->device->MakeCurrent();
}

GraphicsDevice& RenderSystem::device() const { return *m_impl->device; }

int RenderSystem::drawCallCount() const { return m_impl->drawCalls; }

std::int64_t RenderSystem::drawnIndexCount() const { return m_impl->drawnIndices; }

// ---- frame -------------------------------------------------------------------------------------

void RenderSystem::BeginFrame(World&) {
  // Offscreen the size is left to whoever set it. In a window the size follows the content area,
  // and an empty area keeps the last size, so that width and height never become zero here.
  if (m_impl->device->offscreen()) return;
  const PixelRect content = m_impl->device->ContentRect();
  if (content.width > 0 && content.height > 0) Screen::SetSize(content.width, content.height);
}

void RenderSystem::SetDrawing(bool on) { m_impl->drawing = on; }

// Draws one whole frame even while drawing is off, then puts the switch back as it was.
void RenderSystem::DrawNow(World& world) {
  const bool drawing = m_impl->drawing;
  m_impl->drawing = true;
  Render(world);
  m_impl->drawing = drawing;
}

void RenderSystem::Render(World& world) {
  Impl& r = *m_impl;
  // Returns before any OpenGL work. A waiting capture overrides the switch, as it needs a real
  // frame to read.
  if (!r.drawing && r.pendingCaptures.empty()) return r.NoteSeen(world);
  r.device->MakeCurrent();
  r.DrawFrame(world);
  r.device->EndFrame();
  ReportGlErrors("drawing a frame");
  // The list is taken out and emptied first, so each request is served by one frame only. If the
  // frame could not be read, the request is dropped, not kept for the next one.
  auto captures = std::move(r.pendingCaptures);
  r.pendingCaptures.clear();
  for (const auto& file : captures)
    if (auto shot = ReadPixels()) shot->EncodeToPNG(file);
}

void RenderSystem::Impl::ScanScene(World& world) {
  scene.Clear();
  for (const auto& root : world.roots()) Scan(*root, scene, -1);
  // The sort is stable: cameras of equal depth keep the order of the tree, so which one draws on
  // top does not change from frame to frame.
  StableSortInPlace(scene.cameras.begin(), scene.cameras.end(),
                    [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// A frame not drawn still tells the animators what would have been in view.
void RenderSystem::Impl::NoteSeen(World& world) {
  ScanScene(world);
  for (const Camera* camera : scene.cameras) {
    const Frustum frustum(camera->projectionMatrix() * camera->worldToCameraMatrix());
    for (std::size_t i = 0; i < scene.renderers.size(); ++i) {
      Renderer& r = *scene.renderers[i];
      const int animator = scene.animatorOf[i];
      // The cheap tests come first. Once an animator is noted, its remaining renderers skip the
      // bounds and frustum work, for this camera and the later ones.
      if (!scene.Noted(animator) && camera->RendersLayer(r.node()->layer()) && Sight(r, frustum).kind)
        scene.NoteRendered(animator);
    }
  }
}

void RenderSystem::Impl::DrawFrame(World& world) {
  GlRenderTarget* screen = device->ScreenTarget(Screen::width(), Screen::height());
  // With no screen target the whole frame is skipped, cameras with textures included. `drawn` and
  // the counters keep their earlier values.
  if (!screen) return;
  meshes->BeginFrame();
  drawCalls = 0;
  drawnIndices = 0;

  ScanScene(world);
  uiLists.clear();
  if (auto* source = world.GetSystem<UIDrawSource>()) source->CollectDrawLists(uiLists);

  glBindFramebuffer(GL_FRAMEBUFFER, screen->framebuffer());
  glViewport(0, 0, screen->width(), screen->height());
  // glClear obeys the scissor box and the depth mask. The last frame may have ended on a
  // transparent item, which leaves depth writes off, and the depth buffer would then not be
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Clearing is a pass over every pixel: leave it to the first camera when that one clears the
  // whole screen anyway.
  if (!ClearsWholeScreen(scene.cameras, *screen)) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  for (Camera* camera : scene.cameras)
    if (GlRenderTarget* target = TargetOf(*camera)) DrawCamera(*camera, *target);

  // The last camera may have drawn into a texture, so the screen is bound again before its UI.
  glBindFramebuffer(GL_FRAMEBUFFER, screen->framebuffer());
  for (const UIDrawList* list : uiLists)
    if (!list->camera) DrawUI(*list, screen->width(), screen->height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawn = true;
}

// Returns where the camera draws, or null to skip it. A render texture gets its OpenGL target on
// first use, and a new one when its size has changed or the old target belongs to another context.
// The texture owns the target; the pointer returned is only borrowed.
GlRenderTarget* RenderSystem::Impl::TargetOf(const Camera& camera) {
  if (!camera.targetTexture) return device->screenTarget();
  const RenderTexture& rt = *camera.targetTexture;
  auto* gpu = static_cast<GlRenderTarget*>(rt.gpu.get());
  if (!gpu || !gpu->BelongsTo(context().get()) || gpu->width() != rt.width() || gpu->height() != rt.height()) {
    std::shared_ptr<GlRenderTarget> made = GlRenderTarget::Create(context(), rt.width(), rt.height());
    gpu = made.get();
    rt.gpu = std::move(made);
  }
  return gpu;
}

void RenderSystem::Impl::SetCameraUniforms(const GlProgram& program) {
  const auto& u = program.uniforms();
  const RenderSettings& settings = RenderSettings::current();
  // Uniform values belong to the program, not the context, so each program needs its own copy for
  // every camera.
  glUseProgram(program.name());
  Uniform(u.viewProj, viewProj);
  Uniform(u.cameraPos, cameraPos);
  Uniform(u.cameraForward, cameraForward);
  glUniform1f(u.fogDensity, settings.fogDensity);
  // Only programs that are lit have a light direction; the rest are done here.
  if (u.lightDir < 0) return;
  // A light shines along its forward axis, so the direction towards it is the opposite. Without a
  // sun the colour is black and only ambient light remains; straight up merely keeps the direction
  // a valid unit vector.
  Vector3 toLight = scene.sun ? -scene.sun->transform()->forward() : Vector3(0.0f, 1.0f, 0.0f);
  Color light = scene.sun ? scene.sun->color * scene.sun->intensity : color::Black;
  Uniform(u.lightDir, toLight);
  Uniform(u.lightColor, Vector3(light.r, light.g, light.b));
  Uniform(u.ambient, Vector3(settings.ambientSkyColor.r, settings.ambientSkyColor.g, settings.ambientSkyColor.b));
}

void RenderSystem::Impl::DrawCamera(Camera& camera, GlRenderTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
  // The camera's own aspect follows its target; the pixel rect is in that target's pixels.
  Rect px = camera.pixelRect();
  auto x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
  // Size is the difference of rounded edges, not a rounded size, so cameras side by side meet
  // exactly. A target 801 wide split at 400.5 gives 0..401 and 401..801, which is 401 + 400
  // pixels; rounding both widths would give 802.
  auto w = static_cast<GLsizei>(std::lround(px.xMax())) - x, h = static_cast<GLsizei>(std::lround(px.yMax())) - y;
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // The viewport does not limit glClear, the scissor box does. Without it a camera covering part
  // of the target would wipe the others' pictures.
  glEnable(GL_SCISSOR_TEST);

  const RenderSettings& settings = RenderSettings::current();
  Color background = camera.backgroundColor;
  // No sky is drawn, only a plain colour. With fog on it is the fog's colour, so distant meshes
  // fade into the background and do not stand out against it.
  if (camera.clearFlags == CameraClearFlags::Skybox && settings.fog) background = settings.fogColor;
  // The previous camera may have ended on a transparent item, which turns depth writes off.
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(background.r, background.g, background.b, background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  // These five values must be set before SetCameraUniforms, Collect and Draw, which all read them
  // from here.
  viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  cameraPos = camera.transform()->position();
  cameraForward = camera.transform()->forward();
  cameraRight = camera.transform()->right();
  cameraUp = camera.transform()->up();
  for (const GlProgram* program : programs()) SetCameraUniforms(*program);

  Collect(camera);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so of two surfaces in the same place the one drawn later shows.
  glDepthFunc(GL_LEQUAL);
  for (const DrawItem& item : items) Draw(item);
  glDisable(GL_SCISSOR_TEST);

  // This UI covers the whole target, not just the camera's rect. DrawUI replaces the view matrix
  // in two programs, so it has to follow the camera's items; the next camera sets the matrix
  // again.
  for (const UIDrawList* list : uiLists)
    if (list->camera.get() == camera.node()) DrawUI(*list, target.width(), target.height());
}

// ---- what a camera draws -----------------------------------------------------------------------

void RenderSystem::Impl::Collect(const Camera& camera) {
  items.clear();
  // A node placed at NaN sorts at depth 0: std::sort needs a strict order.
  auto depthOf = [&](const Vector3& p) {
    // The signed distance in front of the camera along its forward axis, not the straight-line
    // distance; negative behind it.
    const float depth = glm::dot(p - cameraPos, cameraForward);
    return std::isnan(depth) ? 0.0f : depth;
  };
  auto add = [&](ItemKind kind, Component* source, Material* material, const ShaderInfo& fallback,
                 const std::shared_ptr<Mesh>& mesh, int subMesh, int sortingOrder, const Vector3& center) {
    const ShaderInfo& shader = material ? shaders::Find(material->shaderName()) : fallback;
    int queue = material ? shaders::QueueOf(*material, shader) : shader.queue;
    // items.size() is read before the item goes in, so `found` is its own index: 0, 1, 2 and so
    // on.
    items.push_back(
        {kind, source, material, mesh, &shader, subMesh, queue, sortingOrder, depthOf(center), items.size()});
  };
  const ShaderInfo& standard = shaders::Find(Material::kDefaultShader);
  // Meshes wholly outside the view are left out: on a long track most of the level is.
  const Frustum frustum(viewProj);
  const std::shared_ptr<Mesh> sphere = Mesh::Primitive(PrimitiveType::Sphere);
  // Pixels covered by one unit at depth 1. With a 60 degree vertical view and 1080 pixels this is
  // 1.732 * 540 = 935, so a ball of radius 0.5 is 9.4 pixels at depth 50 and drawn coarse, but
  // 15.6 at depth 30 and drawn in full.
  const float pixelsPerUnit = camera.projectionMatrix()[1][1] * camera.pixelRect().height * 0.5f;
  auto onScreenRadius = [&](const Bounds& b) {
    const float w = (viewProj * Vector4(b.center, 1.0f)).w;  // the depth, or 1 for orthographic
    const float r = std::max({b.extents.x, b.extents.y, b.extents.z});
    // With its centre at or behind the camera's plane a sphere has no usable radius on screen.
    // Infinity keeps the full mesh, since such a sphere can be very close.
    return w > 0.0f ? r * pixelsPerUnit / w : std::numeric_limits<float>::infinity();
  };

  for (std::size_t ri = 0; ri < scene.renderers.size(); ++ri) {
    Renderer* r = scene.renderers[ri];
    if (!camera.RendersLayer(r->node()->layer())) continue;
    Sighting s = Sight(*r, frustum);
    if (!s.kind) continue;
    scene.NoteRendered(scene.animatorOf[ri]);
    const auto& materials = r->sharedMaterials();
    // Missing slots give null, and the item then uses the fallback shader with its defaults: with
    // two materials on three sub-meshes the third is still drawn.
    auto slot = [&](std::size_t i) { return i < materials.size() ? materials[i].get() : nullptr; };
    if (*s.kind == ItemKind::Sprite) {
      add(ItemKind::Sprite, r, slot(0), shaders::Sprite(), nullptr, 0, r->sortingOrder(), r->transform()->position());
      continue;
    }
    // Swapped before the items are made, so that Draw takes both the vertex array and the sub-mesh
    // ranges from the same mesh.
    if (s.mesh == sphere && onScreenRadius(s.bounds) < kCoarseSpherePixels) s.mesh = Mesh::CoarseSphere();
    for (std::size_t i = 0; i < s.mesh->subMeshes().size(); ++i)
      add(*s.kind, r, slot(i), standard, s.mesh, static_cast<int>(i), r->sortingOrder(), s.bounds.center);
  }

  for (ParticleSystem* ps : scene.particleSystems) {
    // Systems are not tested against the view, only for having particles and for their layer.
    if (ps->particles().empty() || !camera.RendersLayer(ps->node()->layer())) continue;
    auto* pr = ps->GetComponent<ParticleSystemRenderer>();
    // A disabled renderer component hides the system, while having none at all draws it with the
    // defaults.
    if (pr && !pr->enabled()) continue;
    add(ItemKind::Particles, ps, pr ? pr->sharedMaterial().get() : nullptr, shaders::Particle(), nullptr, 0,
        pr ? pr->sortingOrder() : 0, ps->transform()->position());
  }

  std::sort(items.begin(), items.end(), DrawsBefore);
}

// ---- drawing -----------------------------------------------------------------------------------

void RenderSystem::Impl::BindTexture(const std::shared_ptr<Asset>& asset, const Texture2D& fallback) {
  // A null asset fails both casts and ends at the fallback, so callers need not check. The free
  // function is called with its namespace because this method hides its name.
  if (auto* tex = dynamic_cast<const Texture2D*>(asset.get())) return engine::BindTexture(*tex, context(), 0);
  if (auto* rt = dynamic_cast<const RenderTexture*>(asset.get())) {
    auto* gpu = static_cast<GlRenderTarget*>(rt->gpu.get());
    // A render texture that no camera has drawn into yet, or whose target lives in another
    // context, shows the fallback.
    if (gpu && gpu->BelongsTo(context().get())) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, gpu->colorTexture());
      return;
    }
  }
  engine::BindTexture(fallback, context(), 0);
}

// The texture a material names by path, loaded into its slot; a missing one is reported once.
std::shared_ptr<Asset> RenderSystem::Impl::LoadTexture(Material& material) {
  std::string path = material.GetTexturePath(kMainTexId);
  // Null here makes the caller bind the fallback, so a missing texture does not stop the item from
  // being drawn.
  if (path.empty() || missingTextures.contains(path)) return nullptr;
  auto loaded = resources::Load<Texture2D>(path);
  if (loaded) {
    // From now on GetTexture finds it, so the load happens once per material and not on every
    // draw.
    material.SetTexture(kMainTexId, loaded);
  } else {
    log::Error("render: material '" + material.name + "' names texture '" + path + "', which is not there");
    missingTextures.insert(std::move(path));
  }
  return loaded;
}

// Sets everything that depends on the material: texture, colours, fog, blending, depth writes and
// culling. `program` must be in use already. Each value is set every time, defaults included,
// because uniforms keep what the previous item left in them.
void RenderSystem::Impl::BindMaterial(const GlProgram& program, const DrawItem& item, const Texture2D* override) {
  const auto& u = program.uniforms();
  const ShaderInfo& shader = *item.shader;
  const RenderSettings& settings = RenderSettings::current();
  Material* m = item.material;

  const Texture2D& fallback = item.kind == ItemKind::Particles ? *particleDot : *Texture2D::White();
  if (override) {
    engine::BindTexture(*override, context(), 0);
  } else if (m && m->HasProperty(kMainTexId)) {
    std::shared_ptr<Asset> tex = m->GetTexture(kMainTexId);
    // Materials name their textures by path; the first draw loads them into the slot.
    if (!tex) tex = LoadTexture(*m);
    BindTexture(tex, fallback);
  } else {
    engine::BindTexture(fallback, context(), 0);
  }

  Uniform(u.color, m && m->HasProperty(kColorId) ? m->GetColor(kColorId) : color::White);
  // Shaders without cutout get -1, a threshold below any alpha.
  glUniform1f(u.cutoff, !shader.cutout ? -1.0f : (m && m->HasProperty(kCutoffId) ? m->GetFloat(kCutoffId) : 0.5f));
  Color emission = m && m->HasProperty(kEmissionId) ? m->GetColor(kEmissionId) : color::Black;
  Uniform(u.emission, Vector3(emission.r, emission.g, emission.b));
  // The program's own numbering: 0 no fog, 1 exponential, 2 exponential squared. It differs from
  // the values of FogMode, so the enum cannot simply be cast.
  int fogMode = !shader.fog || !settings.fog ? 0 : (settings.fogMode == FogMode::Exponential ? 1 : 2);
  glUniform1i(u.fogMode, fogMode);
  // Additive colour fades to nothing in fog, not to the fog's colour.
  const Color& fog = shader.blend == BlendMode::Additive ? color::Black : settings.fogColor;
  Uniform(u.fogColor, Vector3(fog.r, fog.g, fog.b));
  if (u.shadowTint >= 0) {
    const Color& ambient = settings.ambientSkyColor;
    Uniform(u.shadowTint, m && m->HasProperty(kShadowColorId) ? m->GetColor(kShadowColorId)
                                                              : Color(ambient.r, ambient.g, ambient.b, 1.0f));
  }

  SetHighlightUniforms(program, m);

  SetBlend(shader.blend);
  // Transparent items are tested against depth but do not write it, so they cannot hide one
  // another.
  glDepthMask(shader.transparent() ? GL_FALSE : GL_TRUE);
  if (shader.cullBack)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
}

void RenderSystem::Impl::Draw(const DrawItem& item) {
  const GlProgram& program = ProgramFor(*item.shader);
  glUseProgram(program.name());
  const auto& u = program.uniforms();
  const Transform& t = *item.source->transform();

  switch (item.kind) {
    case ItemKind::Mesh:
    case ItemKind::Skinned: {
      const GlObject* vao = nullptr;
      Matrix4x4 model = t.localToWorldMatrix();
      if (item.kind == ItemKind::Mesh) {
        const GpuMesh* gpu = meshes->Get(item.mesh);
        vao = gpu ? &gpu->vao : nullptr;
      } else {
        bool worldSpace = false;
        // Reports through `worldSpace` whether the skinned vertices are already in world space. If
        // so the model matrix is the identity, or the node's transform would be applied twice.
        vao = meshes->GetSkinned(static_cast<SkinnedMeshRenderer&>(*item.source), worldSpace);
        if (worldSpace) model = Matrix4x4(1.0f);
      }
      // Without geometry on the GPU the item is skipped before any material or winding state has
      // changed.
      if (!vao) return;
      BindMaterial(program, item, nullptr);
      // A mirroring scale turns the winding over.
      glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
      Uniform(u.model, model);
      // Keeps normals at right angles to the surface under uneven scale. Scaling x by 2 turns the
      // tangent (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0), whose dot
      // product is still 0.
      glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
      glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      const SubMesh& sub = item.mesh->subMeshes()[item.subMesh];
      glBindVertexArray(vao->name());
      DrawElements(sub.indexCount, sub.indexStart);
      glFrontFace(GL_CW);
      break;
    }
    case ItemKind::Sprite: {
      auto& sprite = static_cast<SpriteRenderer&>(*item.source);
      Vector3 corners[4];
      Vector2 uvs[4];
      sprite.GetQuad(corners, uvs);
      streamVertices.clear();
      streamIndices = {0, 1, 2, 0, 2, 3};
      const Matrix4x4& m = t.localToWorldMatrix();
      for (int i = 0; i < 4; ++i)
        streamVertices.push_back({Vector3(m * Vector4(corners[i], 1.0f)), uvs[i], sprite.color, uvs[i]});
      // The sprite's own texture wins over the material's. `sprite.sprite` is not null here, since
      // Sight leaves out renderers without one.
      BindMaterial(program, item, sprite.sprite->texture ? sprite.sprite->texture.get() : nullptr);
      DrawStream(program);
      break;
    }
    case ItemKind::Particles: {
      auto& ps = static_cast<ParticleSystem&>(*item.source);
      const bool local = ps.simulationSpace == ParticleSimulationSpace::Local;
      const Matrix4x4& m = t.localToWorldMatrix();
      streamVertices.clear();
      streamIndices.clear();
      for (const Particle& p : ps.particles()) {
        Vector3 center = local ? Vector3(m * Vector4(p.position, 1.0f)) : p.position;
        // Half the size to each side, so a particle of size 2 reaches 1 unit from its centre. The
        // node's scale moves the centres of local particles but does not change the size of their
        // squares.
        Vector3 right = cameraRight * (p.size * 0.5f), up = cameraUp * (p.size * 0.5f);
        auto base = static_cast<std::uint32_t>(streamVertices.size());
        streamVertices.push_back({center - right - up, {0, 0}, p.color});
        streamVertices.push_back({center - right + up, {0, 1}, p.color});
        streamVertices.push_back({center + right + up, {1, 1}, p.color});
        streamVertices.push_back({center + right - up, {1, 0}, p.color});
        // Two triangles per square, offset by the vertices already there: the fourth particle
        // starts at 12 and uses 12, 13, 14 and 12, 14, 15.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) streamIndices.push_back(base + i);
      }
      BindMaterial(program, item, nullptr);
      DrawStream(program);
      break;
    }
  }
}

// Streamed vertices are already in world space.
void RenderSystem::Impl::DrawStream(const GlProgram& program) {
  Uniform(program.uniforms().model, Matrix4x4(1.0f));
  const glm::mat3 identity(1.0f);
  glUniformMatrix3fv(program.uniforms().normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
  // DrawElements reads whatever vertex array is bound, so the upload must come directly before it.
  meshes->Stream(streamVertices, streamIndices);
  DrawElements(streamIndices.size(), 0);
}

// Triangles from the bound vertex array's index buffer, counted.
void RenderSystem::Impl::DrawElements(std::size_t count, std::size_t first) {
  ++drawCalls;
  drawnIndices += static_cast<std::int64_t>(count);
  // OpenGL takes the start as a byte offset, not an index count: first = 6 becomes 24 with 4-byte
  // indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

void RenderSystem::Impl::DrawUI(const UIDrawList& list, int width, int height) {
  if (list.commands.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // Commands cover each other in list order alone. With the test off OpenGL does not write depth
  // either.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  const Matrix4x4 projection = PixelProjection(width, height);
  // The only two programs BindUIMaterial picks from. Scene items leave their cutoff, emission and
  // fog in them, which would otherwise show up in the UI.
  for (const GlProgram* program : {unlit.get(), highlight.get()}) {
    const auto& u = program->uniforms();
    glUseProgram(program->name());
    Uniform(u.viewProj, projection);
    Uniform(u.model, Matrix4x4(1.0f));
    glUniform1f(u.cutoff, -1.0f);
    Uniform(u.emission, Vector3(0.0f));
    glUniform1i(u.fogMode, 0);
  }
  meshes->Stream(list.vertices, list.indices);
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const UIDrawCommand& cmd = list.commands[i];
    // Rebinds only when the material differs from the previous command's. The first command always
    // binds, as the state before it belongs to something else.
    if (i == 0 || cmd.material != list.commands[i - 1].material) BindUIMaterial(cmd.material.get());
    BindTexture(cmd.texture, *Texture2D::White());
    DrawElements(cmd.indexCount, cmd.firstIndex);
  }
}

// A UI material picks the program, the blending, the tint and the band; the texture stays the
// graphic's. The UI is never lit: a lit shader name draws unlit here.
void RenderSystem::Impl::BindUIMaterial(const Material* material) {
  const ShaderInfo& shader = material ? shaders::Find(material->shaderName()) : shaders::UI();
  const GlProgram& program = shader.shading == ShadingModel::Highlight ? *highlight : *unlit;
  glUseProgram(program.name());
  Uniform(program.uniforms().color,
          material && material->HasProperty(kColorId) ? material->GetColor(kColorId) : color::White);
  SetHighlightUniforms(program, material);
  SetBlend(shader.blend);
}

// ---- read back ---------------------------------------------------------------------------------

std::shared_ptr<Texture2D> RenderSystem::ReadPixels(const RenderTexture* target) {
  Impl& r = *m_impl;
  r.device->MakeCurrent();
  // Stays null when there is nothing to read: a render texture without a target in this context,
  // or the screen before its first finished frame. The caller then gets null and a logged error.
  const GlRenderTarget* source = nullptr;
  if (target) {
    auto* gpu = static_cast<const GlRenderTarget*>(target->gpu.get());
    if (gpu && gpu->BelongsTo(r.context().get())) source = gpu;
  } else if (r.drawn) {
    source = r.device->screenTarget();
  }
  if (!source) {
    log::Error(target ? "render: that render texture has not been drawn into" : "render: no frame has been drawn yet");
    return nullptr;
  }
  return source->ReadPixels();
}

bool RenderSystem::CaptureScreenshot(World& world, const std::filesystem::path& file) {
  // Before the frame is drawn the request is only queued, so true means accepted and the file
  // appears after the next Render. In the remaining phases the last finished frame is read and
  // written at once, and the result tells whether that worked.
  switch (world.phase()) {
    case FramePhase::Fixed:
    case FramePhase::Update:
    case FramePhase::Sequences:
    case FramePhase::Late: m_impl->pendingCaptures.push_back(file); return true;
    case FramePhase::Idle:
    case FramePhase::Render:
    case FramePhase::EndOfFrame: break;
  }
  auto shot = ReadPixels();
  return shot && shot->EncodeToPNG(file);
}

}  // namespace engine
