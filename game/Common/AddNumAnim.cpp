/*
 * Shows a signed number as coloured text and slides its node from beginPos to endPos.
 */
#include "Common/AddNumAnim.h"

#include "engine/core/ReflectionJson.h"

#include <string>

ENGINE_REGISTER_COMPONENT(AddNumAnim) {
  ENGINE_FIELD(addNumText);
  ENGINE_FIELD(addColor);
  ENGINE_FIELD(minusColor);
  ENGINE_FIELD(animTime);
  ENGINE_FIELD(animCurve);
  ENGINE_FIELD(beginPos);
  ENGINE_FIELD(endPos);
}

void AddNumAnim::Show(int num) {
  // The tool is created and handed its curve once, on the first Show; later calls reuse it.
  if (!m_UIAnim) {
    m_UIAnim = node()->AddComponent<UIAnimTools>();
    m_UIAnim->InitCurve(animCurve);
  }
  if (addNumText) {
    // to_string supplies the minus, the plus is added here: -5 gives "-5", 5 gives "+5", and 0
    // counts as a gain, "+0" in addColor.
    addNumText->SetText(num < 0 ? std::to_string(num) : "+" + std::to_string(num));
    addNumText->SetColor(num < 0 ? minusColor : addColor);
  }
  engine::RectTransform* rect = node()->rectTransform();
  if (!rect) return;
  rect->SetAnchoredPosition(beginPos);
  m_UIAnim->RectMove(rect, endPos, animTime, {}, UIAnimTools::EaseType::Curve);
}
