#pragma once
// A displayed number that counts up to each new value, one step a frame, with a looping sound.
#include "Common/IPlayLoopAudio.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

class NumShow : public engine::Component {
  ENGINE_COMPONENT(NumShow, engine::Component)
 public:
  engine::Ref<engine::Text> m_NumText;  // the text on this node when not set
  engine::Ref<engine::Image> icon;
  std::function<void(float)> onNumUpdate;  // every displayed value

  void Init(float num, std::string prexStr, std::string suffStr, int round);
  float num() const { return m_Num; }
  // Counts from the value the display is heading for (at once on an inactive node).
  void set_num(float value);
  void SetText(float num);
  void SetText(float num, const std::string& prefix, const std::string& suffix, int round);
  void SetTextColor(engine::Color color);
  const std::shared_ptr<IPlayLoopAudio>& audioPlay() const { return m_AudioPlay; }
  void set_audioPlay(std::shared_ptr<IPlayLoopAudio> value) { m_AudioPlay = std::move(value); }
  void TestAdd10() { set_num(m_Num + static_cast<float>(testAddNum)); }

  void Awake() override;
  void OnDestroy() override;

  float m_CurShowNum = 0.0f;
  float m_Num = -1.0f;
  std::string prefix;
  std::string suffix;
  int m_Round = 0;
  int testAddNum = 100;

 private:
  engine::Sequence Count(float from, float to, float step);

  std::shared_ptr<IPlayLoopAudio> m_AudioPlay;
  bool m_LoopPlaying = false;
};
