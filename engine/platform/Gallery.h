#pragma once
// Exports images into an album of the user's photo gallery, and answers for the permission to do so.
//
// On desktop the gallery is the XDG pictures folder and an album is a subfolder of it; the permission
// is always granted, unless a forced answer (the app's --gallery-permission) makes the refusal paths
// playable: denied refuses every save, should-ask answers every request (and so every save) with
// should-ask, as a player who closes the platform's dialog without deciding would.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/GalleryPermission.h"

namespace engine {

class Gallery {
 public:
  struct SaveResult {
    GalleryPermission Permission = GalleryPermission::Granted;
    bool Saved = false;            // false on a refusal, a bad name or format, or a failed write
    std::filesystem::path File;    // where it was written
    std::string Error;
  };

  static GalleryPermission CheckPermission();
  // Answers at once on desktop: there is no dialog to wait for.
  static void RequestPermission(const std::function<void(GalleryPermission)>& _onAnswer);

  // Writes already-encoded image bytes as _fileName in the album _album. The extension says the format
  // (".png", ".jpg" or ".jpeg") and the bytes must carry its signature. Both names must stay inside
  // their folder: no separator, no "." or "..", no control character, not empty. The permission is
  // asked first when it should be; the file appears whole or not at all.
  static SaveResult SaveImage(std::string_view _album, std::string_view _fileName,
                              std::span<const unsigned char> _encoded);

  // The platform's settings page for the game, where a denied permission can be changed. Desktop has
  // none: it only logs.
  static void OpenSettings();

  // Forces the permission answer; nullopt returns to the platform's own (granted on desktop).
  static void ForcePermission(std::optional<GalleryPermission> _answer) { forced = _answer; }

 private:
  static inline std::optional<GalleryPermission> forced;
};

}  // namespace engine
