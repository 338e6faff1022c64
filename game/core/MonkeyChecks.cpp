/*
 * Connects the game's rules to a monkey run through one shared State. The store's write callback
 * reads each written file back and keeps the first failure in badWrite, which a check then
 * reports; the other checks look at live input and panel state. A check returns a text when its
 * rule is broken and nullopt otherwise. Installing takes over the single DataStoreBase::OnWritten
 * hook, and uninstalling empties it.
 */
#include "game/core/MonkeyChecks.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/automation/Monkey.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"
#include "game/data/DataFile.h"
#include "game/data/DataStore.h"
#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"
#include "game/ui/FullscreenPanel.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

struct State {
  // Seconds of unscaled time for which the click blocker has stayed up without a break.
  float blockedFor = 0;
  // What the last write broke, reported by the next check (the write happens inside a frame).
  std::optional<std::string> badWrite;
};
// The callbacks hold their own shared copies, so resetting this pointer does not leave them with a
// dangling state.
std::shared_ptr<State> state;

// The file just written reads back as its document, and every photo record names two files that exist.
std::optional<std::string> CheckWritten(const std::filesystem::path& _path) {
  // The file name alone picks the size limit and the parser; any other name is treated as the save
  // document.
  const bool album = _path.filename() == XMLAlbum::FILE_NAME;
  DataFile::ReadResult read = DataFile::Read(_path, album ? XMLAlbum::MAX_FILE_BYTES : DataFile::MAX_DOCUMENT_BYTES);
  if (read.What != DataFile::Outcome::Loaded)
    return _path.string() + " does not read back after a save: " + read.Error.Message;
  if (!album) {
    auto parsed = XMLData::FromXml(read.Text);
    if (!parsed) return "the save file does not parse after a save: " + parsed.Error().Message;
    return std::nullopt;
  }
  auto parsed = XMLAlbum::FromXml(read.Text);
  if (!parsed) return "the album file does not parse after a save: " + parsed.Error().Message;
  for (const auto& photo : parsed.Value().Photos) {
    for (auto path : {photo->StockPath(), photo->EditedPath()}) {
      // With an error code, a file system error counts as a missing file instead of throwing
      // inside the write callback.
      std::error_code ec;
      if (!path) return "photo " + photo->Name + " names an unsafe file: " + path.Error().Message;
      if (!std::filesystem::is_regular_file(path.Value(), ec))
        return "photo " + photo->Name + " lacks its file " + path.Value().string();
    }
  }
  return std::nullopt;
}

}  // namespace

void InstallMonkeyChecks(engine::Monkey& _monkey) {
  state = std::make_shared<State>();
  DataStoreBase::OnWritten = [s = state](const std::filesystem::path& _path) {
    // Once a failure is stored, later writes are no longer examined, so the report keeps naming
    // the first one that broke.
    if (!s->badWrite) s->badWrite = CheckWritten(_path);
  };
  _monkey.AddCheck({"save files", [s = state]() { return s->badWrite; }});
  _monkey.AddCheck({"input block", [s = state]() -> std::optional<std::string> {
                      // One unblocked frame resets the sum to 0. With frames of 0.5 s, the 30th
                      // blocked frame reaches exactly 15 and still passes; the 31st makes 15.5 and
                      // fails.
                      s->blockedFor = GameManager::ClicksBlocked() ? s->blockedFor + engine::Time::UnscaledDeltaTime() : 0;
                      if (s->blockedFor > MONKEY_MAX_BLOCKED_SECONDS)
                        return "input has been blocked for more than " + std::to_string(int(MONKEY_MAX_BLOCKED_SECONDS)) + " s";
                      return std::nullopt;
                    }});
  _monkey.AddCheck({"panel stack", []() -> std::optional<std::string> {
                      if (PanelManager::Count() >= MONKEY_MAX_PANELS)
                        return std::to_string(PanelManager::Count()) + " panels on the stack";
                      return std::nullopt;
                    }});
  _monkey.SetBackKeyAccepted([] { return !GameManager::BlockKeys; });
  _monkey.SetPlace([] {
    std::string place = TransitionManager::CurrentSceneName();
    if (FullscreenPanel* p = PanelManager::LivePanel()) place += " / " + p->Name();
    return place;
  });
}

void UninstallMonkeyChecks() {
  // Only the write hook and this file's reference go; checks already added to the monkey keep
  // their State alive.
  DataStoreBase::OnWritten = nullptr;
  state.reset();
}

}  // namespace game
