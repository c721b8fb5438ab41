#pragma once
// A sprite drawn into its rectangle: whole (Simple), nine-sliced by the sprite's border so the
// corners keep their size (Sliced), or partly, as a fill gauge (Filled). Without a sprite it is
// a plain coloured rectangle.
//
// Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top; Radial360 0 =
// bottom, 1 = right, 2 = top, 3 = left (the sweep starts pointing there from the centre).
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
ENGINE_ENUM_NAMES(ImageType, Simple, Sliced, Filled)
enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)
 public:
  const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { SetMeshField(m_sprite, std::move(sprite)); }
  // (Not `type`: components already answer their registered type by that name.)
  ImageType imageType() const { return m_type; }
  void SetImageType(ImageType type) { SetMeshField(m_type, type); }
  bool fillCenter() const { return m_fillCenter; }
  void SetFillCenter(bool v) { SetMeshField(m_fillCenter, v); }
  FillMethod fillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod m) { SetMeshField(m_fillMethod, m); }
  int fillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { SetMeshField(m_fillOrigin, origin); }
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount) { SetMeshField(m_fillAmount, mathf::Clamp01(amount)); }
  bool fillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool v) { SetMeshField(m_fillClockwise, v); }
  // Simple and Filled images shrink to the sprite's aspect ratio inside the rectangle, about its pivot.
  bool preserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool v) { SetMeshField(m_preserveAspect, v); }

  // Sizes the rectangle to the sprite's pixels (scaled by the canvas's reference pixels per unit).
  void SetNativeSize();

  void OnValidate() override;

 protected:
  void PopulateMesh(UIDrawList& mesh, const RectTransform::Rect& rect, const UIMeshContext& ctx) override;

 private:
  void AddSliced(UIDrawList& mesh, const Rect& area, const Color& color, const UIMeshContext& ctx) const;
  void AddFilled(UIDrawList& mesh, const Rect& area, const Color& color) const;

  std::shared_ptr<Sprite> m_sprite;
  ImageType m_type = ImageType::Simple;
  bool m_fillCenter = true;
  FillMethod m_fillMethod = FillMethod::Horizontal;
  int m_fillOrigin = 0;
  float m_fillAmount = 1.0f;
  bool m_fillClockwise = true;
  bool m_preserveAspect = false;
};

}  // namespace engine
