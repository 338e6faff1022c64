#pragma once
// The persistent data folder: where the save file, the album file and the photos live.
//
// SDL's per-user preference folder for the product, unless the app was given --data-dir.
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
 public:
  struct Result {
    std::filesystem::path Folder;  // empty when it could not be made
    std::string Error;
    explicit operator bool() const { return Error.empty(); }
  };

  // --data-dir. A relative folder is taken from the working directory now; an empty path clears it.
  static void SetOverride(const std::filesystem::path& _folder);
  static const std::filesystem::path& Override() { return overrideFolder; }

  // The folder, created when missing. When it cannot be created the error names the folder and the
  // reason, and is logged.
  static Result Resolve();

 private:
  static inline std::filesystem::path overrideFolder;
};

}  // namespace engine
