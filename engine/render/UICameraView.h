#pragma once
// What a screen-space-camera canvas needs from the camera it is placed in front of. The camera
// component implements it (names chosen not to clash with the camera's own fields); a camera node
// without one is taken as an orthographic camera with one world unit per screen pixel at depth 0.
namespace engine {

class UICameraView {
 public:
  virtual ~UICameraView() = default;
  // Height of the view, in world units, at a distance in front of the camera.
  virtual float ViewHeightAt(float distance) const = 0;
  // The camera's depth: cameras with a greater one draw later, so their canvases are in front for
  // pointer events.
  virtual float drawDepth() const = 0;
};

}  // namespace engine
