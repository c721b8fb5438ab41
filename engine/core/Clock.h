#pragma once
// Where frame time comes from. The real clock reads the machine's steady clock; the simulated
// clock advances a fixed frame time per frame and makes real time equal simulated time, so runs on
// it repeat exactly (every test and every headless run uses it).
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Called once at the start of every frame; returns seconds since the clock started.
  virtual double BeginFrame() = 0;
  // Seconds since the clock started, now (the simulated clock only moves at BeginFrame).
  virtual double Now() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : m_start(std::chrono::steady_clock::now()) {}
  double BeginFrame() override { return Now(); }
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  }

 private:
  std::chrono::steady_clock::time_point m_start;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double frameTime = 1.0 / 60.0) : m_frameTime(frameTime) {}
  double BeginFrame() override { return m_now += m_frameTime; }
  double Now() const override { return m_now; }

 private:
  double m_frameTime;
  double m_now = 0.0;
};

// The time values of the current frame (read through engine::Time).
struct TimeState {
  double time = 0.0;       // scaled seconds since start-up
  float deltaTime = 0.0f;  // scaled, the raw frame time capped at maximumDeltaTime
  double unscaledTime = 0.0;
  float unscaledDeltaTime = 0.0f;  // raw frame time
  double fixedTime = 0.0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  long frameCount = 0;
  int targetFrameRate = -1;  // -1: as fast as the platform likes
  bool inFixedStep = false;
};

}  // namespace engine
