/*
 * Checks an already encoded image and its names, then writes it into an album folder or, on a
 * page, offers it as a download. SaveImage settles the permission first, then the names, then the
 * format, and touches the disk only when all of them pass. Each refusal goes through one helper
 * that logs the reason and returns it with the permission. The forced answer is shared static
 * state that every permission check reads.
 */
#include "engine/platform/Gallery.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/platform/web/WebPage.h"

namespace engine {

namespace {

// Contents:
//   name and format checks
//   Gallery

constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Three bytes are enough here, since the fourth differs between kinds of JPEG file.
constexpr unsigned char JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

// A name that stays inside its folder: a single path component that is not "." or "..".
std::string CheckName(std::string_view _name, std::string_view _what) {
  // These checks return an error text, and an empty one means the name passed.
  if (_name.empty()) return std::string(_what) + " is empty";
  if (_name == "." || _name == "..") return std::string(_what) + " \"" + std::string(_name) + "\" leaves the album";
  for (char c : _name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return std::string(_what) + " \"" + std::string(_name) + "\" has a path separator";
    if (u < 0x20 || u == 0x7f) return std::string(_what) + " has a control character";
  }
  return {};
}

// Taking unsigned char keeps bytes above 0x7f from reaching tolower as negative values, which is
// undefined.
std::string Lowercase(std::string _text) {
  std::transform(_text.begin(), _text.end(), _text.begin(), [](unsigned char c) { return std::tolower(c); });
  return _text;
}

template <size_t N>
bool HasSignature(std::span<const unsigned char> _bytes, const unsigned char (&_signature)[N]) {
  // The size test comes first so that a short or empty input is never read past its end.
  return _bytes.size() >= N && std::equal(_signature, _signature + N, _bytes.begin());
}

// Extension and bytes must agree: "Photo.JPG" is compared as ".jpg" and needs the JPEG signature.
// A file named just ".png" is refused, because the path library sees a leading-dot name as having
// no extension.
std::string CheckFormat(std::string_view _fileName, std::span<const unsigned char> _bytes) {
  std::string extension = Lowercase(std::filesystem::path(_fileName).extension().string());
  if (extension == ".png") return HasSignature(_bytes, PNG_SIGNATURE) ? "" : "the bytes are not a PNG image";
  if (extension == ".jpg" || extension == ".jpeg") {
    return HasSignature(_bytes, JPEG_SIGNATURE) ? "" : "the bytes are not a JPEG image";
  }
  return "\"" + std::string(_fileName) + "\" is neither .png nor .jpg";
}

Gallery::SaveResult Refuse(GalleryPermission _permission, const std::string& _error) {
  Log::Error("Nothing saved to the gallery: " + _error);
  return {_permission, false, {}, _error};
}

}  // namespace

GalleryPermission Gallery::CheckPermission() { return forced.value_or(GalleryPermission::Granted); }

void Gallery::RequestPermission(const std::function<void(GalleryPermission)>& _onAnswer) {
  GalleryPermission answer = CheckPermission();
  Log::Info("Gallery permission requested: " + std::string(ToString(answer)));
  if (_onAnswer) _onAnswer(answer);
}

Gallery::SaveResult Gallery::SaveImage(std::string_view _album, std::string_view _fileName,
                                       std::span<const unsigned char> _encoded) {
  GalleryPermission permission = CheckPermission();
  // The callback runs before RequestPermission returns, so capturing the local by reference works
  // and the next line sees the answer. A forced should-ask comes back unchanged and ends as a
  // refusal.
  if (permission == GalleryPermission::ShouldAsk) RequestPermission([&](GalleryPermission _answer) { permission = _answer; });
  if (permission != GalleryPermission::Granted) return Refuse(permission, "permission " + std::string(ToString(permission)));

  std::string error = CheckName(_album, "album name");
  // Each check runs only while no error is set, so the first failure is the one reported.
  if (error.empty()) error = CheckName(_fileName, "file name");
  if (error.empty()) error = CheckFormat(_fileName, _encoded);
  if (!error.empty()) return Refuse(permission, error);

#ifdef __EMSCRIPTEN__
  // A page has no gallery to write into: the picture is offered as a download, which a phone's browser
  // puts with the player's files.
  const bool png = HasSignature(_encoded, PNG_SIGNATURE);
  // CheckFormat has already limited the bytes to the two formats, so whatever is not PNG is JPEG.
  if (!WebPage::OfferDownload(_fileName, png ? "image/png" : "image/jpeg", _encoded))
    return Refuse(permission, "the page cannot offer a download");
  Log::Info("Offered as a download: <color=cyan>" + std::string(_fileName) + "</color>");
  // The page reports the bare file name, as the download's final place is not known here.
  return {permission, true, std::filesystem::path(std::string(_fileName)), {}};
#endif
  std::filesystem::path album = PicturesFolder::Resolve() / std::string(_album);
  std::error_code made;
  // An album that already exists is no error, so later saves reuse it.
  std::filesystem::create_directories(album, made);
  if (made) return Refuse(permission, "cannot create " + album.string() + ": " + made.message());
  std::filesystem::path file = album / std::string(_fileName);
  if (IoStatus written = AtomicFile::Write(file, _encoded); !written) {
    return Refuse(permission, written.Error().Message);
  }
  Log::Info("Saved to the gallery: <color=cyan>" + file.string() + "</color>");
  return {permission, true, file, {}};
}

void Gallery::OpenSettings() {
  Log::Info("Gallery settings page requested: a desktop has none, so nothing is opened");
}

}  // namespace engine
