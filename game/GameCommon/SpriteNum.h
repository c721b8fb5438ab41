#pragma once
// A two-digit number shown either as text or as two digit sprites (tens and units), on sprite
// renderers or interface images, whichever the template gives.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

class SpriteNum : public engine::Component {
  ENGINE_COMPONENT(SpriteNum, engine::Component)
 public:
  std::vector<std::shared_ptr<engine::Sprite>> numsSprite;  // digits 0..9
  engine::Ref<engine::Text> numText;
  engine::Ref<engine::SpriteRenderer> unitSR;
  engine::Ref<engine::SpriteRenderer> decadeSR;
  engine::Ref<engine::Image> unitImg;
  engine::Ref<engine::Image> decadeImg;
  int testShowNum = 0;

  int num() const { return m_Num; }
  void set_num(int value);
  void TestShowValue() { set_num(testShowNum); }

 private:
  void ShowNum(int value);

  int m_Num = 0;
};
