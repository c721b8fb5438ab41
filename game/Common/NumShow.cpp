/*
 * Shows a number as text and animates increases. set_num stores the target and, on an active node,
 * starts Count, which writes through SetText and reports to onNumUpdate on each pass while the
 * sound loops; an inactive node gets the final text at once. m_CurShowNum holds the next count's
 * starting value, not the number now on screen.
 */
#include "Common/NumShow.h"

#include "Common/NumShowAudioPlay.h"
#include "UtilityShared/StringOf.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(NumShow) {
  ENGINE_FIELD(m_NumText);
  ENGINE_FIELD(icon);
  ENGINE_FIELD(prefix);
  ENGINE_FIELD(suffix);
  ENGINE_FIELD(m_Round);
  ENGINE_FIELD(testAddNum);
}

void NumShow::Awake() {
  engine::Component::Awake();
  if (!m_NumText) m_NumText = node()->GetComponent<engine::Text>();
  if (!m_AudioPlay) m_AudioPlay = std::make_shared<NumShowAudioPlay>();
}

void NumShow::OnDestroy() {
  // Covers a count that has not reached its own stop call; with no count running there is nothing
  // to stop.
  if (m_LoopPlaying && m_AudioPlay) m_AudioPlay->StopLoopAudio(m_AudioPlay->toPlayAudio());
  m_LoopPlaying = false;
  engine::Component::OnDestroy();
}

void NumShow::Init(float num, std::string prexStr, std::string suffStr, int round) {
  m_Num = num;
  m_CurShowNum = num;
  prefix = std::move(prexStr);
  suffix = std::move(suffStr);
  m_Round = round;
  SetText(num);
}

void NumShow::set_num(float value) {
  if (value == m_Num) return;
  const float old = m_Num;
  m_Num = value;
  if (destroyed()) return;
  // The step is at least 1 and otherwise a thirtieth of the increase: 0 to 300 moves by 10 for 30
  // passes, while 0 to 12 moves by 1 for 12.
  if (node()->activeInHierarchy())
    StartSequence(Count(m_CurShowNum, value, value - old < 30.0f ? 1.0f : (value - old) / 30.0f));
  else
    SetText(value);
  m_CurShowNum = value;
}

engine::Sequence NumShow::Count(float from, float to, float step) {
  if (m_AudioPlay) {
    m_AudioPlay->PlayLoopAudio(m_AudioPlay->toPlayAudio());
    m_LoopPlaying = true;
  }
  float current = from;
  // A lower target skips the loop, so a decrease appears in one go through the final SetText.
  while (current < to) {
    current += step;
    // The last step may pass the target: the display never shows more than it.
    const float shown = std::fmin(current, to);
    SetText(shown);
    if (onNumUpdate) onNumUpdate(shown);
    co_await engine::WaitNextFrame{};
  }
  SetText(to);
  if (onNumUpdate) onNumUpdate(to);
  if (m_AudioPlay) m_AudioPlay->StopLoopAudio(m_AudioPlay->toPlayAudio());
  m_LoopPlaying = false;
}

void NumShow::SetText(float num) { SetText(num, prefix, suffix, m_Round); }

void NumShow::SetText(float num, const std::string& prefix, const std::string& suffix, int round) {
  if (!m_NumText) return;
  // A negative round blanks the whole text, prefix and suffix included.
  if (round < 0) {
    m_NumText->SetText("");
    return;
  }
  if (round == 0) {
    m_NumText->SetText(prefix + std::to_string(static_cast<long long>(std::trunc(num))) + suffix);
    return;
  }
  // Truncated, not rounded: 2.999 with two decimals shows 2.99.
  const float p = std::pow(10.0f, static_cast<float>(round));
  m_NumText->SetText(prefix + str::Float(std::trunc(num * p) / p) + suffix);
}

void NumShow::SetTextColor(engine::Color color) {
  if (m_NumText) m_NumText->SetColor(color);
}
