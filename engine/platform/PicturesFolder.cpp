/*
 * Finds the pictures folder by trying the environment, then the user-dirs file, then a default
 * under the home folder. Resolve reads the file under a size limit and passes its text to
 * FromUserDirs, which parses it without touching the disk. An unusable value at one stage falls
 * through to the next, so a path always comes back, though nothing here creates it.
 */
#include "engine/platform/PicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/File.h"

namespace engine {

namespace {

// The file holds a handful of lines; anything larger is not it.
constexpr size_t USER_DIRS_MAX_BYTES = size_t(64) << 10;

// A carriage return is cut from the end too; otherwise a line with Windows endings would fail the
// closing quote test.
std::string_view Trim(std::string_view _text) {
  while (!_text.empty() && (_text.front() == ' ' || _text.front() == '\t')) _text.remove_prefix(1);
  while (!_text.empty() && (_text.back() == ' ' || _text.back() == '\t' || _text.back() == '\r')) _text.remove_suffix(1);
  return _text;
}

std::optional<std::filesystem::path> AbsoluteFromEnv(const char* _name) {
  const char* value = std::getenv(_name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;  // the XDG rules ignore relative entries
  return path;
}

}  // namespace

std::filesystem::path PicturesFolder::Home() {
  if (auto home = AbsoluteFromEnv("HOME")) return *home;
  // The result points into storage that getpwuid reuses, so it is copied into a path at once.
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return "/";
}

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(std::string_view _text,
                                                                  const std::filesystem::path& _home) {
  constexpr std::string_view KEY = "XDG_PICTURES_DIR";
  constexpr std::string_view HOME_PREFIX = "$HOME";
  std::optional<std::filesystem::path> found;
  std::istringstream lines{std::string(_text)};
  for (std::string raw; std::getline(lines, raw);) {
    std::string_view line = Trim(raw);
    // A longer key such as XDG_PICTURES_DIR2 also passes this prefix test, but then fails the one
    // for "=".
    if (line.substr(0, KEY.size()) != KEY) continue;
    line = Trim(line.substr(KEY.size()));
    if (line.empty() || line.front() != '=') continue;
    line = Trim(line.substr(1));
    // The length test stops a lone quote from serving as both ends, which would make size - 2 wrap
    // around.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    std::string_view value = line.substr(1, line.size() - 2);
    // The prefix must end the value or be followed by a slash, so "$HOMEWORK/a" is not taken for
    // the home folder.
    if (value.substr(0, HOME_PREFIX.size()) == HOME_PREFIX &&
        (value.size() == HOME_PREFIX.size() || value[HOME_PREFIX.size()] == '/')) {
      // Leading slashes go because joining an absolute path would replace _home: "$HOME//Pics"
      // with home /home/u gives /home/u/Pics.
      std::string_view rest = value.substr(HOME_PREFIX.size());
      while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
      found = rest.empty() ? _home : _home / std::string(rest);
    } else if (!value.empty() && value.front() == '/') {
      found = std::filesystem::path(std::string(value));
    }
    // A later entry wins, as it does for the shell that sources this file.
  }
  return found;
}

std::filesystem::path PicturesFolder::Resolve() {
  if (auto fromEnv = AbsoluteFromEnv("XDG_PICTURES_DIR")) return *fromEnv;
  std::filesystem::path home = Home();
  std::filesystem::path config = AbsoluteFromEnv("XDG_CONFIG_HOME").value_or(home / ".config");
  // Only a regular file, and a small one: a FIFO put there would block the export in open() for ever.
  std::filesystem::path userDirs = config / "user-dirs.dirs";
  std::error_code ec;
  // With the error code, a missing file gives false instead of throwing.
  if (std::filesystem::is_regular_file(userDirs, ec)) {
    if (auto text = File::ReadAll(userDirs, USER_DIRS_MAX_BYTES)) {
      const std::vector<uint8_t>& bytes = text.Value();
      if (auto fromFile = FromUserDirs(std::string(bytes.begin(), bytes.end()), home)) return *fromFile;
    }
  }
  return home / "Pictures";
}

}  // namespace engine
