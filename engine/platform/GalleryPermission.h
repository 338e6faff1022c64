#pragma once
// The answer the platform gives about writing to the photo gallery.
#include <optional>
#include <string_view>

namespace engine {

enum class GalleryPermission {
  Granted,
  Denied,
  ShouldAsk,  // not decided yet: asking shows the platform's own dialog
};

// "granted", "denied", "should-ask" (the app's --gallery-permission values).
inline std::optional<GalleryPermission> ParseGalleryPermission(std::string_view _text) {
  if (_text == "granted") return GalleryPermission::Granted;
  if (_text == "denied") return GalleryPermission::Denied;
  if (_text == "should-ask") return GalleryPermission::ShouldAsk;
  return std::nullopt;
}

inline std::string_view ToString(GalleryPermission _permission) {
  switch (_permission) {
    case GalleryPermission::Granted: return "granted";
    case GalleryPermission::Denied: return "denied";
    case GalleryPermission::ShouldAsk: return "should-ask";
  }
  return "?";
}

}  // namespace engine
