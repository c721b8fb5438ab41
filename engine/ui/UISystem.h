#pragma once
// The world's UI: it keeps the enabled canvases and event systems, hands pointer input to the
// current event system and turns the canvases into draw lists.
//
// Frame order: at the start of the frame, after the input system has applied this frame's events
// (BeginFrame, so every pointer handler has run before any Update hook), the current event system
// processes them in order. When the renderer asks for the draw lists they are brought up to date:
// canvases in hierarchy order, graphics in hierarchy order within them (children after parents,
// later siblings on top), inactive nodes and disabled graphics left out, canvas-group alpha
// applied, graphics that would change no pixel (see Graphic::drawsPixels) left out of the lists
// but not out of raycasts. A graphic's mesh is rebuilt only when it changed, and a canvas's list
// only when one of its meshes or their order changed. The lists are brought up to date at most
// once a frame, and only in frames that are drawn: nothing but drawing reads them. Render keeps the
// root canvases in step with the screen every frame, drawn or not. Steady frames allocate nothing:
// batches, lists and their storage are kept from frame to frame.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;

class UISystem final : public UIDrawSource {
 public:
  // The world's UI system, added on first use.
  static UISystem& Of(World& world);
  explicit UISystem(World& world) : m_world(&world) {}

  void BeginFrame(World& world) override;
  // Root canvases follow the screen (their size, scale and place), which layouts and hit tests read.
  void Render(World& world) override;
  void CollectDrawLists(std::vector<const UIDrawList*>& out) override;

  // Enable hooks of canvases and event systems.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(EventSystem* eventSystem);
  void Unregister(EventSystem* eventSystem);
  // The most recently enabled event system that is still enabled.
  EventSystem* currentEventSystem() const;

  // One drawn graphic and what the tree above it says about it.
  struct GraphicEntry {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;       // canvas-group alpha
    bool raycastable = true;  // under an enabled raycaster and not in a group that lets pointers through
  };
  // What goes into one draw list: a root canvas, or a nested one that sorts by itself.
  struct Batch {
    Canvas* canvas = nullptr;
    Node* camera = nullptr;  // null: overlay
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    Matrix4x4 screenFromWorld{1.0f};
    UIMeshContext context;
    std::vector<GraphicEntry> graphics;  // back to front
  };
  // The batches as the tree stands now, back to front: camera canvases (by camera depth, then
  // sorting order) before overlays (by sorting order), ties in hierarchy order. Root canvases are
  // brought up to date with the screen first. Valid until the next call.
  std::span<const Batch> CollectBatches();

  // How many times the lists were brought up to date (diagnostics: once a drawn frame, never else).
  std::uint64_t listUpdateCount() const { return m_listUpdates; }
  // How many draw lists were rebuilt so far (diagnostics: steady frames rebuild none).
  std::uint64_t listRebuildCount() const { return m_listRebuilds; }

 private:
  void UpdateLists();

  struct BuiltList {
    std::uint64_t canvasId = 0;
    std::vector<std::uint64_t> meshVersions;
    UIDrawList list;
  };

  World* m_world;
  std::vector<Ref<Canvas>> m_canvases;
  std::vector<Ref<EventSystem>> m_eventSystems;
  std::vector<Canvas*> m_roots;  // of one collection
  std::vector<Batch> m_batches;  // the first m_batchCount are the last collection's
  std::size_t m_batchCount = 0;
  std::vector<std::unique_ptr<BuiltList>> m_lists;  // back to front
  long m_builtFrame = -1;
  std::uint64_t m_listUpdates = 0;
  std::uint64_t m_listRebuilds = 0;
};

}  // namespace engine
