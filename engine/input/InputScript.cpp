/*
 * Reads, writes and replays timed input events as JSON. Load checks the file's size and hands its
 * text to Parse, which runs each entry through ReadEvent and gives up at the first bad one, so a
 * script comes back whole or not at all. ToJson writes the names and fields ReadEvent looks for,
 * and Save puts that text in a file. QueueFrame walks the events once, relying on the frame order
 * that Parse enforces.
 */
#include "engine/input/InputScript.h"

#include "engine/base/Log.h"
#include "engine/core/JsonText.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

using Type = InputEvent::Type;

struct TypeName {
  Type type;
  const char* name;
};
// Serves both directions, NameOf for writing and TypeFrom for reading, so a type added here is
// known to both.
constexpr TypeName kTypes[] = {
    {Type::PointerDown, "down"}, {Type::PointerMove, "move"}, {Type::PointerUp, "up"}, {Type::PointerCancel, "cancel"},
    {Type::KeyDown, "keyDown"},  {Type::KeyUp, "keyUp"},      {Type::Axis, "axis"}};

bool IsKey(Type t) { return t == Type::KeyDown || t == Type::KeyUp; }

const char* NameOf(Type t) {
  for (const auto& [type, name] : kTypes)
    if (type == t) return name;
  return "?";
}

std::optional<Type> TypeFrom(const nlohmann::json& j) {
  if (!j.is_string()) return std::nullopt;
  for (const auto& [type, name] : kTypes)
    if (j.get_ref<const std::string&>() == name) return type;
  return std::nullopt;
}

// One event, or why it is not one.
std::optional<ScriptedInput> ReadEvent(const nlohmann::json& j, long lastFrame, std::string& why) {
  // The comma operator sets `why` first and then yields nullopt as the result; the checks below
  // use the same form.
  if (!j.is_object()) return why = "is not an object", std::nullopt;
  ScriptedInput in;
  const auto frame = j.contains("frame") ? JsonNumber<long>(j["frame"]) : std::nullopt;
  if (!frame || *frame < 1) return why = "has no frame of 1 or more", std::nullopt;
  // Equal frames pass, so several events can share one: 3, 3, 9 is accepted, while 3, 9, 8 fails
  // at the 8.
  if (*frame < lastFrame) return why = "goes back in frames", std::nullopt;
  in.frame = *frame;
  const auto type = j.contains("type") ? TypeFrom(j["type"]) : std::nullopt;
  if (!type) return why = "has no known type", std::nullopt;
  in.event.type = *type;
  if (IsKey(*type)) {
    const auto key = j.find("key");
    in.event.key =
        key != j.end() && key->is_string() ? KeyCodeFromName(key->get_ref<const std::string&>()) : KeyCode::None;
    // A key spelled "None" is refused too, as it reads the same as an unknown name.
    if (in.event.key == KeyCode::None) return why = "names no known key", std::nullopt;
    return in;
  }
  if (*type == Type::Axis) {
    const auto axis = j.find("axis");
    in.event.axis =
        axis != j.end() && axis->is_string() ? PadAxisFromName(axis->get_ref<const std::string&>()) : PadAxis::Count;
    if (in.event.axis == PadAxis::Count) return why = "names no known axis", std::nullopt;
    const auto value = j.contains("value") ? JsonNumber<float>(j["value"]) : std::nullopt;
    // Stricter than InputSystem, which clamps: a script with 1.5 is refused.
    if (!value || *value < -1.0f || *value > 1.0f) return why = "has no axis value from -1 to 1", std::nullopt;
    in.event.value = *value;
    return in;
  }
  const auto pointer = j.contains("pointer") ? JsonNumber<int>(j["pointer"]) : std::nullopt;
  const auto x = j.contains("x") ? JsonNumber<float>(j["x"]) : std::nullopt;
  const auto y = j.contains("y") ? JsonNumber<float>(j["y"]) : std::nullopt;
  if (!pointer || *pointer < -1) return why = "has no pointer id of -1 or more", std::nullopt;
  if (!x || !y) return why = "has no finite position", std::nullopt;
  in.event.pointerId = *pointer;
  in.event.position = Vector2(*x, *y);
  return in;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view what) {
  // Logs one line and returns nullopt, which converts to an empty script, so each check can return
  // the call directly.
  auto fail = [&](std::string_view why) {
    log::Error(std::string("input script '") + std::string(what) + "' " + std::string(why));
    return std::nullopt;
  };
  // Load has tested the file's size already; this covers text passed in directly.
  if (text.size() > kMaxBytes) return fail("is larger than 64 MiB");
  std::string error;
  const nlohmann::json j = TryParseJson(text, error);
  if (!error.empty()) return fail(error);
  // The order matters: value() throws on anything but an object or null, and reading a missing key
  // of a const object is undefined, so is_object and contains come first. A missing "inputScript"
  // becomes null, which is not 1.
  if (!j.is_object() || j.value("inputScript", nlohmann::json()) != 1 || !j.contains("events") ||
      !j["events"].is_array())
    return fail("is not an input script (no \"inputScript\": 1 with an \"events\" array)");
  InputScript script;
  script.events.reserve(j["events"].size());
  long lastFrame = 1;
  for (const auto& e : j["events"]) {
    std::string why;
    auto in = ReadEvent(e, lastFrame, why);
    // Events before this one were all stored, so the size is the failing entry's index from 0: a
    // bad third entry is reported as event 2.
    if (!in) return fail("event " + std::to_string(script.events.size()) + " " + why);
    lastFrame = in->frame;
    script.events.push_back(*in);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload reports a missing file through `ec` where the other would throw.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    log::Error("input script '" + file.string() + "' cannot be read: " + ec.message());
    return std::nullopt;
  }
  if (size > kMaxBytes) {
    log::Error("input script '" + file.string() + "' is larger than 64 MiB");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string());
}

// The outer object is put together by hand to give each event a line of its own, and ordered_json
// keeps the fields in the order they are set. With no events the array is simply empty.
std::string InputScript::ToJson() const {
  std::string out = "{\"inputScript\": 1, \"events\": [";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& [frame, e] = events[i];
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["type"] = NameOf(e.type);
    if (IsKey(e.type)) {
      j["key"] = KeyCodeName(e.key);
    } else if (e.type == Type::Axis) {
      j["axis"] = PadAxisName(e.axis);
      j["value"] = static_cast<double>(e.value);
    } else {
      j["pointer"] = e.pointerId;
      // Floats widen to doubles exactly, so the numbers read back bit for bit.
      j["x"] = static_cast<double>(e.position.x);
      j["y"] = static_cast<double>(e.position.y);
    }
    out += (i ? ",\n  " : "\n  ") + j.dump();
  }
  out += "]}\n";
  return out;
}

bool InputScript::Save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << ToJson();
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  out.close();
  if (out) return true;
  log::Error("input script '" + file.string() + "' cannot be written");
  return false;
}

// m_next only moves forward, so an event is queued once. A jump from frame 3 to 9 queues all those
// for 4 to 9 together. Call it before the InputSystem's BeginFrame for `frame`, or the events
// apply a frame late.
void InputScriptPlayer::QueueFrame(long frame, InputSystem& input) {
  for (; m_next < m_script.events.size() && m_script.events[m_next].frame <= frame; ++m_next)
    input.Queue(m_script.events[m_next].event);
}

}  // namespace engine
