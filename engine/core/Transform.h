#pragma once
// Position, rotation and scale of a node relative to its parent. Every node has exactly one;
// UI nodes have a RectTransform instead. The world matrix is cached and recomputed when the node or
// one of its ancestors changes.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

class Transform : public Component {
  ENGINE_COMPONENT(Transform, Component)
 public:
  Transform() = default;

  // ---- local -------------------------------------------------------------------------------
  const Vector3& localPosition() const { return m_localPosition; }
  const Quaternion& localRotation() const { return m_localRotation; }
  const Vector3& localScale() const { return m_localScale; }
  Vector3 localEulerAngles() const { return quat::EulerAngles(m_localRotation); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(quat::Euler(degrees)); }
  void SetLocalScale(const Vector3& s);

  // ---- world -------------------------------------------------------------------------------
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return quat::EulerAngles(rotation()); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(quat::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 forward() const { return rotation() * vec::Forward; }
  Vector3 right() const { return rotation() * vec::Right; }
  Vector3 up() const { return rotation() * vec::Up; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = vec::Up);

  // ---- hierarchy (the tree lives on the nodes; these forward for convenience) --------------
  Transform* parent() const { return m_parent; }
  // keepWorld: keep the world pose (the local values change); otherwise keep the local values.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A child by a relative path of names ("Body/Head"), inactive nodes included; null if none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root() const;

  // Set whenever this transform or an ancestor changes; cleared only by the caller.
  bool hasChanged() const { return m_hasChanged; }
  void SetHasChanged(bool v);

  // Not virtual: a move asks on every change, and the answer sits beside the pose.
  RectTransform* AsRect();
  void OnValidate() override;

 protected:
  struct RectTag {};
  explicit Transform(RectTag) : m_isRect(true) {}

  // Marks this subtree's world cache stale (and changed). A stale transform's subtree is stale and
  // changed already, so the walk stops there: a transform whose world is fresh has fresh ancestors.
  void Invalidate();
  void SetLocalPositionRaw(const Vector3& p) {
    m_localPosition = p;
    Invalidate();
  }

 private:
  friend class Node;
  void RecomputeWorld() const;

  // Read by rotation() only: apart from what a move touches.
  mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Everything a move reads and writes, together at the end of the object, so that a moving
  // transform touches only these lines and never its node: the node keeps the two flags about
  // itself (children, tracking) up to date here.
  Vector3 m_localPosition{0.0f};
  bool m_hasChanged = true;
  mutable bool m_worldDirty = true;     // implies m_hasChanged and m_rotationDirty
  mutable bool m_rotationDirty = true;  // m_worldRotation is stale
  bool m_hasChildren = false;
  bool m_nodeTracked = false;  // Node::TrackChanges
  Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 m_localScale{1.0f};
  const bool m_isRect = false;
  Transform* m_parent = nullptr;  // the parent node's, set by Node::LinkParent with it
  mutable Matrix4x4 m_world{1.0f};
};

// A transform laid out in its parent's rectangle: anchors (fractions of the parent rectangle),
// pivot (fraction of its own), anchored position (pivot offset from the anchor point; z is the
// local z) and size delta (size beyond the anchors' span).
class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform, Transform)
 public:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  };

  RectTransform() : Transform(RectTag{}) {}

  const Vector2& anchorMin() const { return m_anchorMin; }
  const Vector2& anchorMax() const { return m_anchorMax; }
  const Vector2& pivot() const { return m_pivot; }
  const Vector2& sizeDelta() const { return m_sizeDelta; }
  Vector2 anchoredPosition() const { return {m_anchoredPosition.x, m_anchoredPosition.y}; }
  const Vector3& anchoredPosition3D() const { return m_anchoredPosition; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetAnchoredPosition3D(const Vector3& v);
  // Size along an axis (0 = x, 1 = y), keeping the anchors: adjusts the size delta.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // offsetMin/offsetMax: the lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  // World positions of the four corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;

  // The size this rectangle's children lay out in. For a root (e.g. a canvas) it is set from
  // outside; otherwise it follows from the parent.
  void SetRootSize(const Vector2& size);

  // Recomputes the local positions of this rectangle and of the rectangles below it from their
  // anchors; called whenever something a layout depends on changes.
  void Relayout();
  // After the local position was set directly: the anchored position follows it.
  void SyncAnchoredFromLocal();

  void OnValidate() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  // Positioned by anchors inside a parent rectangle (rather than by its own local position).
  bool laidOutInParent() const;
  void ApplyLayout();

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_sizeDelta{100.0f, 100.0f};
  Vector3 m_anchoredPosition{0.0f};
  Vector2 m_rootSize{0.0f};
  bool m_hasRootSize = false;
};

inline RectTransform* Transform::AsRect() { return m_isRect ? static_cast<RectTransform*>(this) : nullptr; }

}  // namespace engine
