#include "engine/ui/Image.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Image) {
  f("sprite", &Image::m_sprite);
  f("imageType", &Image::m_type);
  f("fillCenter", &Image::m_fillCenter);
  f("fillMethod", &Image::m_fillMethod);
  f("fillOrigin", &Image::m_fillOrigin);
  f("fillAmount", &Image::m_fillAmount);
  f("fillClockwise", &Image::m_fillClockwise);
  f("preserveAspect", &Image::m_preserveAspect);
}

// Repeats the clamp of SetFillAmount for values written straight to the field; AddFilled relies on
// an amount of at most 1.
void Image::OnValidate() {
  m_fillAmount = mathf::Clamp01(m_fillAmount);
  Graphic::OnValidate();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!m_sprite || !rt) return;
  const Canvas* c = canvas();
  const float ppu = m_sprite->pixelsPerUnit / (c ? c->referencePixelsPerUnit : 100.0f);
  // The anchors are brought together first, so that the size delta is the whole size and not an
  // addition to a stretched one. A 200 pixel sprite at 200 pixels per unit, with a reference of
  // 100, becomes 100 units wide.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(m_sprite->rect.size() / (ppu > 0.0f ? ppu : 1.0f));
}

void Image::PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& r, const UIMeshContext& ctx) {
  const Color color = vertexColor();
  Rect area(r.x, r.y, r.width, r.height);
  // A sliced image whose sprite has no border has nothing to slice, so it takes the plain path and
  // may keep its aspect.
  const bool sliced = m_type == ImageType::Sliced && m_sprite && m_sprite->border != Vector4(0.0f);
  if (m_preserveAspect && !sliced && m_sprite && m_sprite->rect.width > 0 && m_sprite->rect.height > 0 &&
      area.width > 0 && area.height > 0) {
    const Vector2 pivot = rectTransform()->pivot();
    const float spriteRatio = m_sprite->rect.width / m_sprite->rect.height;
    // A sprite wider in shape than the area keeps the full width and loses height. For a 200 by
    // 100 sprite in a 100 by 100 area, h is 50, and a pivot of 0.5 moves the area up by 25.
    if (spriteRatio > area.width / area.height) {
      const float h = area.width / spriteRatio;
      area.y += (area.height - h) * pivot.y;
      area.height = h;
    } else {
      const float w = area.height * spriteRatio;
      area.x += (area.width - w) * pivot.x;
      area.width = w;
    }
  }
  if (sliced)
    AddSliced(mesh, area, color, ctx);
  else if (m_type == ImageType::Filled)
    AddFilled(mesh, area, color);
  else
    AddRect(mesh, m_sprite ? m_sprite->texture : nullptr, area, m_sprite ? m_sprite->uvMin() : Vector2(0.0f),
            m_sprite ? m_sprite->uvMax() : Vector2(1.0f), color);
}

void Image::AddSliced(UIDrawList& mesh, const Rect& area, const Color& color, const UIMeshContext& ctx) const {
  const Sprite& s = *m_sprite;
  const float ppu =
      ctx.referencePixelsPerUnit > 0.0f && s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit / ctx.referencePixelsPerUnit : 1.0f;
  Vector4 b = s.border / ppu;  // left, bottom, right, top in canvas units
  // A rectangle smaller than its borders squeezes them proportionally.
  if (b.x + b.z > area.width && b.x + b.z > 0.0f) {
    // Borders of 40 and 20 in a width of 30 give k = 0.5, so they become 20 and 10 and meet
    // without overlapping.
    const float k = area.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > area.height && b.y + b.w > 0.0f) {
    const float k = area.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const float xs[4] = {area.x, area.x + b.x, area.xMax() - b.z, area.xMax()};
  const float ys[4] = {area.y, area.y + b.y, area.yMax() - b.w, area.yMax()};
  const Vector2 uv0 = s.uvMin(), uv1 = s.uvMax();
  auto u = [&](float px) { return s.rect.width > 0 ? uv0.x + (uv1.x - uv0.x) * px / s.rect.width : uv0.x; };
  auto v = [&](float px) { return s.rect.height > 0 ? uv0.y + (uv1.y - uv0.y) * px / s.rect.height : uv0.y; };
  // The texture is cut at the sprite's own border, not the squeezed one, so squeezed corners
  // shrink whole instead of being cropped.
  const float us[4] = {uv0.x, u(s.border.x), u(s.rect.width - s.border.z), uv1.x};
  const float vs[4] = {uv0.y, v(s.border.y), v(s.rect.height - s.border.w), uv1.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !m_fillCenter) continue;
      // Skips strips with no extent, such as the left column when the left border is 0, or a
      // middle squeezed away.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      AddRect(mesh, s.texture, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), {us[i], vs[j]},
              {us[i + 1], vs[j + 1]}, color);
    }
}

void Image::AddFilled(UIDrawList& mesh, const Rect& area, const Color& color) const {
  if (m_fillAmount <= 0.0f) return;
  const std::shared_ptr<Texture2D> texture = m_sprite ? m_sprite->texture : nullptr;
  const Vector2 uv0 = m_sprite ? m_sprite->uvMin() : Vector2(0.0f), uv1 = m_sprite ? m_sprite->uvMax() : Vector2(1.0f);
  // Everything below is in fractions of the area, which maps linearly to positions and to uvs.
  auto emit = [&](const Vector2(&n)[4]) {
    Vector3 corners[4];
    Vector2 uvs[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = Vector3(area.position() + n[i] * area.size(), 0.0f);
      uvs[i] = uv0 + n[i] * (uv1 - uv0);
    }
    mesh.AddQuad(texture, corners, uvs, color);
  };
  const float a = m_fillAmount;
  if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
    Vector2 lo(0.0f), hi(1.0f);
    const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
    // An amount of 0.25 from origin 1 moves lo to 0.75 and leaves the last quarter. Any other
    // origin fills from the low side.
    if (m_fillOrigin == 1)
      lo[axis] = 1.0f - a;
    else
      hi[axis] = a;
    emit({lo, {lo.x, hi.y}, hi, {hi.x, lo.y}});
    return;
  }
  // Radial: up to four quarter sweeps from the centre, each a quad (a triangle repeats its tip).
  constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngle[std::clamp(m_fillOrigin, 0, 3)];
  const float dir = m_fillClockwise ? -1.0f : 1.0f;
  const Vector2 centre(0.5f);
  auto edge = [&](float degrees) {  // where a ray from the centre meets the unit square
    const float rad = degrees * mathf::Deg2Rad;
    const Vector2 d(std::cos(rad), std::sin(rad));
    // Dividing by the larger component pushes the unit direction out to the square's edge: 45
    // degrees lands on the corner (1, 1).
    return centre + 0.5f * d / std::max(std::fabs(d.x), std::fabs(d.y));
  };
  const float total = a * 360.0f;
  for (int k = 0; k < 4; ++k) {
    // An amount of 0.6 is 216 degrees, giving sweeps of 90, 90 and 36 before the loop stops.
    const float covered = std::min(total - 90.0f * static_cast<float>(k), 90.0f);
    if (covered <= 0.0f) break;
    const float from = start + dir * 90.0f * static_cast<float>(k);
    const Vector2 first = edge(from), last = edge(from + dir * covered);
    // Starts are multiples of 90 degrees, so 45 degrees into a quarter is a corner of the square.
    // A sweep going past it needs that point, or a straight edge would cut the corner off.
    const Vector2 middle = covered > 45.0f ? edge(from + dir * 45.0f) : last;
    emit({centre, first, middle, last});
  }
}

}  // namespace engine
