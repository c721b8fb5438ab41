#include "GameCommon/SpriteNum.h"

#include "UtilityShared/GameDebug.h"

#include "engine/core/ReflectionJson.h"

#include <fmt/format.h>

#include <string>

ENGINE_REGISTER_COMPONENT(SpriteNum) {
  ENGINE_FIELD(numsSprite);
  ENGINE_FIELD(m_Num);
  ENGINE_FIELD(numText);
  ENGINE_FIELD(unitSR);
  ENGINE_FIELD(decadeSR);
  ENGINE_FIELD(unitImg);
  ENGINE_FIELD(decadeImg);
  ENGINE_FIELD(testShowNum);
}

void SpriteNum::set_num(int value) {
  // Kept even if the value turns out not to be displayable.
  m_Num = value;
  ShowNum(value);
}

void SpriteNum::ShowNum(int value) {
  // The text takes precedence and has no range limit.
  if (numText) {
    numText->SetText(std::to_string(value));
    return;
  }
  // 47 gives 4 and 7, and 7 gives 0 and 7, so a leading zero is shown. With ten sprites 99 is the
  // highest value: 100 gives a tens digit of 10 and is refused, leaving the old digits in place.
  // For -5 the tens digit is 0 but the unit is -5.
  const int decade = value / 10;
  const int unit = value % 10;
  const int count = static_cast<int>(numsSprite.size());
  // A negative value has no digit sprites either; it must not index before the array.
  if (decade >= count || unit >= count || decade < 0 || unit < 0) {
    GameDebug::LogError(fmt::format("decade>= numsSprite.Length   decade:{0}  unit:{1}", decade, unit));
    return;
  }
  if (unitSR) unitSR->sprite = numsSprite[unit];
  if (decadeSR) decadeSR->sprite = numsSprite[decade];
  if (unitImg) unitImg->SetSprite(numsSprite[unit]);
  if (decadeImg) decadeImg->SetSprite(numsSprite[decade]);
}
