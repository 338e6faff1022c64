#include "engine/platform/Gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PicturesFolder.h"

namespace engine {

namespace {

// Contents:
//   name and format checks
//   atomic write (temp file in the same folder, fsync, rename)
//   Gallery

constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

// A name that stays inside its folder: a single path component that is not "." or "..".
std::string CheckName(std::string_view _name, std::string_view _what) {
  if (_name.empty()) return std::string(_what) + " is empty";
  if (_name == "." || _name == "..") return std::string(_what) + " \"" + std::string(_name) + "\" leaves the album";
  for (char c : _name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return std::string(_what) + " \"" + std::string(_name) + "\" has a path separator";
    if (u < 0x20 || u == 0x7f) return std::string(_what) + " has a control character";
  }
  return {};
}

std::string Lowercase(std::string _text) {
  std::transform(_text.begin(), _text.end(), _text.begin(), [](unsigned char c) { return std::tolower(c); });
  return _text;
}

template <size_t N>
bool HasSignature(std::span<const unsigned char> _bytes, const unsigned char (&_signature)[N]) {
  return _bytes.size() >= N && std::equal(_signature, _signature + N, _bytes.begin());
}

std::string CheckFormat(std::string_view _fileName, std::span<const unsigned char> _bytes) {
  std::string extension = Lowercase(std::filesystem::path(_fileName).extension().string());
  if (extension == ".png") return HasSignature(_bytes, PNG_SIGNATURE) ? "" : "the bytes are not a PNG image";
  if (extension == ".jpg" || extension == ".jpeg") {
    return HasSignature(_bytes, JPEG_SIGNATURE) ? "" : "the bytes are not a JPEG image";
  }
  return "\"" + std::string(_fileName) + "\" is neither .png nor .jpg";
}

// Until engine/io's atomic writer is available here: the same guarantee in a few lines. The temporary
// file sits next to the target so the rename never crosses a file system.
std::string WriteAtomically(const std::filesystem::path& _target, std::span<const unsigned char> _bytes) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = _target.parent_path() / ("." + _target.filename().string() + ".tmp" +
                                                        std::to_string(getpid()) + "-" + std::to_string(counter++));
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  const unsigned char* data = _bytes.data();
  size_t left = _bytes.size();
  std::string error;
  while (left > 0 && error.empty()) {
    ssize_t written = write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) error = std::strerror(errno);
    else {
      data += written;
      left -= static_cast<size_t>(written);
    }
  }
  if (error.empty() && fsync(fd) != 0) error = std::strerror(errno);
  if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && std::rename(temp.c_str(), _target.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) {
    unlink(temp.c_str());
    return error;
  }
  // Makes the rename itself durable.
  if (int dir = open(_target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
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
  if (permission == GalleryPermission::ShouldAsk) RequestPermission([&](GalleryPermission _answer) { permission = _answer; });
  if (permission != GalleryPermission::Granted) return Refuse(permission, "permission " + std::string(ToString(permission)));

  std::string error = CheckName(_album, "album name");
  if (error.empty()) error = CheckName(_fileName, "file name");
  if (error.empty()) error = CheckFormat(_fileName, _encoded);
  if (!error.empty()) return Refuse(permission, error);

  std::filesystem::path album = PicturesFolder::Resolve() / std::string(_album);
  std::error_code made;
  std::filesystem::create_directories(album, made);
  if (made) return Refuse(permission, "cannot create " + album.string() + ": " + made.message());
  std::filesystem::path file = album / std::string(_fileName);
  if (std::string failed = WriteAtomically(file, _encoded); !failed.empty()) {
    return Refuse(permission, "cannot write " + file.string() + ": " + failed);
  }
  Log::Info("Saved to the gallery: <color=cyan>" + file.string() + "</color>");
  return {permission, true, file, {}};
}

void Gallery::OpenSettings() {
  Log::Info("Gallery settings page requested: a desktop has none, so nothing is opened");
}

}  // namespace engine
