// Behaviour for the engine showcase scene that petrun starts with until the game's own shell
// takes over start-up: a spinning cube and a button that counts taps.
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

class DemoSpin : public engine::Component {
  ENGINE_COMPONENT(DemoSpin, engine::Component)
 public:
  void Update() override { transform()->Rotate({0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f}, true); }

 private:
  float degreesPerSecond = 45.0f;
};
ENGINE_REGISTER_COMPONENT(DemoSpin) { ENGINE_FIELD(degreesPerSecond); }

class DemoTapCounter : public engine::Component {
  ENGINE_COMPONENT(DemoTapCounter, engine::Component)
 public:
  void Awake() override {
    if (auto* button = GetComponent<engine::Button>())
      button->onClick.AddListener([this] {
        ++m_taps;
        if (label) label->SetText("Taps: " + std::to_string(m_taps));
        engine::haptics::Pulse(engine::HapticImpact::Medium);
      });
  }

 private:
  engine::Ref<engine::Text> label;
  int m_taps = 0;
};
ENGINE_REGISTER_COMPONENT(DemoTapCounter) { ENGINE_FIELD(label); }

}  // namespace
