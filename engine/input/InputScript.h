#pragma once
// Input scripts: timed input events, as a recorder writes them from a run and a player queues them
// again. One JSON file:
//   {"inputScript": 1, "events": [
//     {"frame": 3, "type": "down", "pointer": 0, "x": 540, "y": 300},
//     {"frame": 9, "type": "keyDown", "key": "S"},
//     {"frame": 12, "type": "axis", "axis": "LeftX", "value": 0.5}]}
// `frame` is the frame the event applies to (the world's frame counter during that frame), frames
// never go backwards; types are down, move, up, cancel (pointers), keyDown, keyUp (keys and pad buttons) and axis (a
// stick axis's new position, -1..1).
#include "engine/input/Input.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptedInput {
  long frame = 0;
  InputEvent event;
};

struct InputScript {
  // Larger files are refused unread: an hour of play at ten events a frame is far below it.
  static constexpr std::size_t kMaxBytes = 64u << 20;

  std::vector<ScriptedInput> events;

  // The script in `text`; nothing, after one error line naming `what`, when it is not one.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view what);
  static std::optional<InputScript> Load(const std::filesystem::path& file);
  std::string ToJson() const;
  // False after an error line.
  bool Save(const std::filesystem::path& file) const;
};

// Queues a script's events frame by frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : m_script(std::move(script)) {}
  // Queues every event of `frame` (and any earlier one not yet queued).
  void QueueFrame(long frame, InputSystem& input);
  bool finished() const { return m_next >= m_script.events.size(); }

 private:
  InputScript m_script;
  std::size_t m_next = 0;
};

}  // namespace engine
