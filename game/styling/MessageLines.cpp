/*
 * Splits a message text into its non-empty lines and draws one of them at random. Since the
 * splitter never yields an empty line, an empty result from the draw means that the load failed or
 * no line was found.
 */
#include "game/styling/MessageLines.h"

#include <exception>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ui/Extensions.h"

namespace game {

std::vector<std::string> MessageLinesOf(std::string_view _text) {
  std::vector<std::string> lines;
  while (!_text.empty()) {
    size_t end = _text.find('\n');
    std::string_view line = _text.substr(0, end);
    // Runs before the emptiness test, so a line holding only a carriage return is dropped too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    // Must come before the step below: npos + 1 wraps to 0, which would remove nothing and loop
    // forever.
    if (end == std::string_view::npos) break;
    _text.remove_prefix(end + 1);
  }
  return lines;
}

std::string RandomMessageLine(const std::string& _address, const std::string& _owner) {
  std::string name = Extensions::Color(_address, "cyan");
  std::vector<std::string> lines;
  try {
    auto text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(_address, engine::AssetType::Text));
    if (text) lines = MessageLinesOf(text->Text);
  } catch (const std::exception& e) {
    engine::Log::Error("The message lines " + name + " of " + _owner + " cannot be read: " + e.what());
    return "";
  }
  if (lines.empty()) {
    engine::Log::Error("The message lines " + name + " of " + _owner + " hold no line: no bubble is shown");
    return "";
  }
  return lines[size_t(engine::Random::Range(0, int(lines.size())))];
}

}  // namespace game
