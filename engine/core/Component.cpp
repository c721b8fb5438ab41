/*
 * Links a component to its node and, through the node, to the world that activates it and runs its
 * sequences. Message handlers are kept here, in a list that is only allocated on the first
 * registration.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Guarded.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return m_node->world(); }
const std::string& Component::name() const { return m_node->name(); }

bool Component::isActiveAndEnabled() const {
  return m_enabled && !destroyed() && m_node && m_node->activeInHierarchy();
}

// On an inactive node only the flag changes. The flag is set before the world is called, so code
// run from there already sees the new value.
void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (destroyed() || !m_node || !m_node->activeInHierarchy()) return;
  if (enabled)
    world().Activate(this);
  else
    world().Disable(this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (destroyed() || !m_node || !m_node->activeInHierarchy()) {
    log::Error("a sequence cannot start on '" + (m_node ? m_node->name() : std::string("?")) +
               "': the node is inactive or destroyed");
    return {};
  }
  return world().sequences().Start(this, std::move(sequence));
}

// Unlike starting, stopping does not require an active node, so sequences can still be stopped
// after the node is deactivated.
void Component::StopSequence(const SequenceHandle& handle) {
  if (m_node && handle) world().sequences().Stop(handle.state());
}

void Component::StopAllSequences() {
  if (m_node) world().sequences().StopAll(this);
}

// A repeated name replaces its handler, so each name is listed once and ReceiveMessage can stop at
// its first match.
void Component::RegisterMessage(std::string message, MessageHandler handler) {
  if (!m_messages) m_messages = std::make_unique<std::vector<std::pair<std::string, MessageHandler>>>();
  for (auto& [name, h] : *m_messages)
    if (name == message) {
      h = std::move(handler);
      return;
    }
  m_messages->emplace_back(std::move(message), std::move(handler));
}

// True means a handler was found, even if it threw; the exception is reported here and does not
// reach the sender.
bool Component::ReceiveMessage(std::string_view message, const std::string& argument) {
  if (!m_messages) return false;
  for (auto& [name, h] : *m_messages) {
    if (name != message) continue;
    MessageHandler copy = h;  // the handler may re-register itself
    try {
      copy(argument);
    } catch (...) {
      ReportFailure(this, "message '" + name + "'");  // named only when it fails: a message is sent often
    }
    return true;
  }
  return false;
}

}  // namespace engine
