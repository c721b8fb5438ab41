#pragma once
// Runs the world's sequences: resumes each at the phase of the frame its wait names, in the
// order they were started.
#include "engine/core/Sequence.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class World;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(World& world) : m_world(world) {}
  ~SequenceScheduler();

  SequenceHandle Start(Component* owner, Sequence sequence);
  void Stop(const std::shared_ptr<SequenceState>& state);
  void StopAll(Component* owner);

  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  std::size_t count() const { return m_list.size(); }

 private:
  template <class Ready>
  void ResumeWhere(Ready ready);
  void Resume(const std::shared_ptr<SequenceState>& s);
  void Finish(SequenceState& s);

  World& m_world;
  std::vector<std::shared_ptr<SequenceState>> m_list;
  int m_iterating = 0;
};

}  // namespace engine
