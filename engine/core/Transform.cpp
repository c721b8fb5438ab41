/*
 * Keeps world matrices and rotations as caches over local values, and derives a rect's local
 * position from its anchors. The local setters call Invalidate, which marks the transform and its
 * descendants stale; the next read recomputes from the nearest fresh ancestor down. The caches
 * rest on one rule: a transform whose world is fresh has fresh ancestors. Between rects, Relayout
 * carries anchor and size changes down the tree, while a direct write to the local position is
 * converted back into an anchored one.
 */
#include "engine/core/Transform.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform) {
  f("localPosition", &Transform::m_localPosition)("localRotation", &Transform::m_localRotation)(
      "localScale", &Transform::m_localScale);
}

// Loading writes the fields directly, past the setters, so the rotation may have any length and
// the caches have not been told.
void Transform::OnValidate() {
  m_localRotation = glm::normalize(m_localRotation);
  Invalidate();
}

void Transform::Invalidate() {
  // Below a stale transform everything is stale already, so the walk can stop. Ten moves between
  // two reads therefore cost one walk over the subtree.
  if (m_worldDirty) return;
  m_worldDirty = true;
  m_rotationDirty = true;
  m_hasChanged = true;
  if (!m_nodeTracked && !m_hasChildren) return;
  if (Node* n = node()) {
    n->ReportChange();
    for (const auto& ch : n->children()) ch->transform()->Invalidate();
  }
}

void Transform::SetHasChanged(bool v) {
  // Fresh first: a stale transform would not hear of its ancestors' next changes.
  if (!v) localToWorldMatrix();
  m_hasChanged = v;
}

void Transform::SetLocalPosition(const Vector3& p) {
  m_localPosition = p;
  // Keeps the anchored position in step; otherwise the next Relayout would put the rect back where
  // it was.
  if (auto* r = AsRect()) r->SyncAnchoredFromLocal();
  Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  m_localRotation = glm::normalize(q);
  Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
  m_localScale = s;
  Invalidate();
}

void Transform::RecomputeWorld() const {
  // Translation · rotation · scale, written out.
  Matrix4x4 local = glm::mat4_cast(m_localRotation);
  // Scaling the columns equals multiplying by a scale matrix on the right. The translation column
  // is written afterwards and stays unscaled.
  local[0] *= m_localScale.x;
  local[1] *= m_localScale.y;
  local[2] *= m_localScale.z;
  local[3] = Vector4(m_localPosition, 1.0f);
  // The parent's getter climbs until it meets a fresh matrix, so the ancestors are fresh before
  // this one is marked fresh.
  if (const Transform* p = parent())
    m_world = p->localToWorldMatrix() * local;
  else
    m_world = local;
  m_worldDirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (m_worldDirty) RecomputeWorld();
  return m_world;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

// Cached apart from the matrix: a move that never asks for it does not pay for the product. The
// world is made fresh first, so that the next change above reaches this cache through Invalidate
// (a transform whose world is fresh has fresh ancestors).
Quaternion Transform::rotation() const {
  if (!m_rotationDirty) return m_worldRotation;
  if (!m_parent) return m_localRotation;
  localToWorldMatrix();
  m_worldRotation = glm::normalize(m_parent->rotation() * m_localRotation);
  m_rotationDirty = false;
  return m_worldRotation;
}

// Multiplies the scales axis by axis and ignores rotation: a parent of (2,1,1) and a child of
// (1,3,1) give (2,3,1) even if the child is turned 90 degrees.
Vector3 Transform::lossyScale() const {
  Vector3 s = m_localScale;
  for (const Transform* p = parent(); p; p = p->parent()) s *= p->m_localScale;
  return s;
}

// Converts into the parent's space: under an unrotated parent at x 10 with scale 2, world x 14
// becomes local x 2.
void Transform::SetPosition(const Vector3& p) {
  const Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quaternion& q) {
  const Transform* par = parent();
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// The zero w drops the translation but keeps rotation and scale.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

// The side of the product picks the axes: q on the left turns about the world's, q on the right
// about the transform's own.
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion q = quat::Euler(eulerDegrees);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(m_localRotation * q);
}

// Swings the arm from the point and turns the transform by the same amount. Half a turn about z
// around (1,0,0) takes (3,0,0) to (-1,0,0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  // A target at the transform's own position gives no direction, so the rotation is left alone.
  if (glm::dot(d, d) > 0.0f) SetRotation(quat::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  node()->SetParent(parent ? parent->node() : nullptr, keepWorld);
}
int Transform::childCount() const { return node()->childCount(); }
Transform* Transform::GetChild(int index) const {
  Node* c = node()->GetChild(index);
  return c ? c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
  Node* c = node()->Find(path);
  return c ? c->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return node()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { node()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { node()->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { node()->SetSiblingIndex(1 << 30); }
bool Transform::IsChildOf(const Transform* ancestor) const { return ancestor && node()->IsChildOf(ancestor->node()); }
Transform* Transform::root() const { return node()->root()->transform(); }

// ---- RectTransform --------------------------------------------------------------------------

ENGINE_REGISTER_COMPONENT(RectTransform) {
  f("anchorMin", &RectTransform::m_anchorMin)("anchorMax", &RectTransform::m_anchorMax)(
      "pivot", &RectTransform::m_pivot)("sizeDelta", &RectTransform::m_sizeDelta)("anchoredPosition",
                                                                                  &RectTransform::m_anchoredPosition);
}

// Anchors were loaded directly too. Under a rect parent, the position they yield replaces any
// loaded localPosition.
void RectTransform::OnValidate() {
  Transform::OnValidate();
  Relayout();
}

RectTransform::Rect RectTransform::ParentRect() const {
  Transform* p = parent();
  RectTransform* pr = p ? p->AsRect() : nullptr;
  return pr ? pr->rect() : Rect{};
}

bool RectTransform::laidOutInParent() const {
  Transform* p = parent();
  return p && p->AsRect() && !m_hasRootSize;
}

RectTransform::Rect RectTransform::rect() const {
  Vector2 size;
  if (m_hasRootSize) {
    size = m_rootSize;
  } else {
    Rect pr = ParentRect();
    size = pr.size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
  }
  return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The point, in the parent's space, that anchoredPosition is measured from: the pivot's fraction
// of the way between the anchors. For a parent spanning -200 to 200 and anchors 0.25 to 0.75,
// pivot 0 gives -100 and pivot 0.5 gives 0.
Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  return pr.min() + pr.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::ApplyLayout() {
  if (laidOutInParent()) {
    Vector2 p = AnchorReference() + Vector2(m_anchoredPosition);
    // SetLocalPosition would convert the result back into the anchored position, which is the
    // input here.
    SetLocalPositionRaw(Vector3(p, m_anchoredPosition.z));
  }
}

// Goes down through child rects because their size and position depend on this one's rect. It
// stops at a plain transform, as rects below that are not laid out by a rect parent.
void RectTransform::Relayout() {
  ApplyLayout();
  if (Node* n = node())
    for (const auto& ch : n->children())
      if (auto* r = ch->transform()->AsRect()) r->Relayout();
}

// The inverse of ApplyLayout; a rect that is not laid out simply mirrors its local position.
void RectTransform::SyncAnchoredFromLocal() {
  const Vector3& lp = localPosition();
  if (laidOutInParent())
    m_anchoredPosition = Vector3(Vector2(lp) - AnchorReference(), lp.z);
  else
    m_anchoredPosition = lp;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  m_anchorMin = v;
  Relayout();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  m_anchorMax = v;
  Relayout();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  m_anchorMin = min;
  m_anchorMax = max;
  Relayout();
}
// The anchored position is kept, so the rect shifts: with both anchors at one point and width 100,
// going from pivot 0.5 to 0 turns -50..50 into 0..100.
void RectTransform::SetPivot(const Vector2& v) {
  m_pivot = v;
  Relayout();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  m_sizeDelta = v;
  Relayout();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  m_anchoredPosition.x = v.x;
  m_anchoredPosition.y = v.y;
  Relayout();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  m_anchoredPosition = v;
  Relayout();
}
// From here on the size ignores the anchors and the parent no longer positions this rect.
void RectTransform::SetRootSize(const Vector2& size) {
  m_rootSize = size;
  m_hasRootSize = true;
  Relayout();
}

// Solves rect() for sizeDelta on one axis: a size of 300 in a parent 400 wide with anchors 0.25 to
// 0.75 needs 300 - 200 = 100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  Vector2 sd = m_sizeDelta;
  sd[axis] = size - pr.size()[axis] * (m_anchorMax[axis] - m_anchorMin[axis]);
  SetSizeDelta(sd);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 d = v - offsetMin();
  m_sizeDelta -= d;
  Vector2 ap = anchoredPosition() + d * (Vector2(1.0f) - m_pivot);
  m_anchoredPosition.x = ap.x;
  m_anchoredPosition.y = ap.y;
  Relayout();
}

// The mirror case: from the same start, setting 70 gives sizeDelta 120 and position 10, and the
// minimum stays at -50.
void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 d = v - offsetMax();
  m_sizeDelta += d;
  Vector2 ap = anchoredPosition() + d * m_pivot;
  m_anchoredPosition.x = ap.x;
  m_anchoredPosition.y = ap.y;
  Relayout();
}

// Starts at the minimum corner and goes round by way of maximum y; the array must hold four
// entries.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint(Vector3(r.x, r.y, 0.0f));
  out[1] = TransformPoint(Vector3(r.x, r.y + r.height, 0.0f));
  out[2] = TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0.0f));
  out[3] = TransformPoint(Vector3(r.x + r.width, r.y, 0.0f));
}

}  // namespace engine
