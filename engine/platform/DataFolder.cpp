/*
 * Settles which folder holds the persistent data and makes sure it exists. Resolve prefers the
 * stored override, otherwise asks SDL, and looks the folder up afresh on each call, so an override
 * has to be set before the first Resolve that should see it.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

DataFolder::Result Fail(const std::string& _folder, const std::string& _reason) {
  DataFolder::Result result{{}, "Cannot create the data folder \"" + _folder + "\": " + _reason};
  Log::Error(result.Error);
  return result;
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& _folder) {
  std::error_code error;
  // Empty is stored untouched, because Resolve reads it as no override.
  overrideFolder = _folder.empty() ? _folder : std::filesystem::absolute(_folder, error);
  if (error) overrideFolder = _folder;
}

DataFolder::Result DataFolder::Resolve() {
  std::filesystem::path folder = overrideFolder;
  if (folder.empty()) {
    // No organisation level: the folder is named after the product alone.
    char* pref = SDL_GetPrefPath("", std::string(Application::ProductName()).c_str());
    if (!pref) return Fail(std::string(Application::ProductName()), SDL_GetError());
    // The path copies the characters, so SDL's buffer can be freed next.
    folder = pref;
    SDL_free(pref);
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Fail(folder.string(), error.message());
  if (!std::filesystem::is_directory(folder, error)) return Fail(folder.string(), "something else is in the way");
  return {folder, {}};
}

}  // namespace engine
