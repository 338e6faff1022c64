#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

std::string Describe(const std::filesystem::path& _path, int _errno) {
  return _path.string() + ": " + std::strerror(_errno);
}

// For "not a regular file" messages: what the path is instead.
const char* KindOf(mode_t _mode) {
  if (S_ISDIR(_mode)) return "a folder";
  if (S_ISFIFO(_mode)) return "a FIFO";
  if (S_ISCHR(_mode) || S_ISBLK(_mode)) return "a device";
  if (S_ISSOCK(_mode)) return "a socket";
  if (S_ISLNK(_mode)) return "a symbolic link";
  return "not a regular file";
}

std::string NotRegular(const std::filesystem::path& _path, mode_t _mode) {
  return _path.string() + ": not a regular file (" + KindOf(_mode) + ")";
}

// Closes on every way out of ReadAll.
struct Fd {
  int Value;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
};

}  // namespace

IoResult<std::vector<uint8_t>> File::ReadAll(const std::filesystem::path& _path, size_t _maxBytes) {
  return ReadAll(_path, _maxBytes, Links::Follow);
}

IoResult<std::vector<uint8_t>> File::ReadAll(const std::filesystem::path& _path, size_t _maxBytes, Links _links) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer that may never
  // come; the kind is checked before anything is read.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (_links == Links::Refuse ? O_NOFOLLOW : 0);
  Fd fd{::open(_path.c_str(), flags)};
  if (fd.Value < 0) {
    int err = errno;
    if (err == ENOENT) return IoError{IoErrorCode::NotFound, Describe(_path, err)};
    if (err == ELOOP && _links == Links::Refuse)
      return IoError{IoErrorCode::ReadFailed, _path.string() + ": a symbolic link, not followed"};
    return IoError{IoErrorCode::ReadFailed, Describe(_path, err)};
  }
  struct stat st {};
  if (::fstat(fd.Value, &st) != 0) return IoError{IoErrorCode::ReadFailed, Describe(_path, errno)};
  if (!S_ISREG(st.st_mode)) return IoError{IoErrorCode::ReadFailed, NotRegular(_path, st.st_mode)};
  // A regular file never blocks; the flag goes anyway so the reads below are the ordinary kind.
  int status = ::fcntl(fd.Value, F_GETFL);
  if (status < 0 || ::fcntl(fd.Value, F_SETFL, status & ~O_NONBLOCK) != 0)
    return IoError{IoErrorCode::ReadFailed, Describe(_path, errno)};
  if (size_t(st.st_size) > _maxBytes)
    return IoError{IoErrorCode::TooLarge, _path.string() + ": " + std::to_string(st.st_size) + " bytes, limit " +
                                              std::to_string(_maxBytes)};
  // The size is only a hint: the file may change while it is read, so the loop runs to end of file and
  // the cap is enforced on what actually arrives. The buffer has room for one byte more than the size, so
  // a file that stays as it is arrives in one read: once the size it had has arrived and the read came
  // back short, that was the end (a file that grew fills the buffer and is read on).
  std::vector<uint8_t> bytes(size_t(st.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > _maxBytes) return IoError{IoErrorCode::TooLarge, _path.string() + ": grew past the read limit"};
      bytes.resize(std::min(bytes.size() * 2, _maxBytes + 1));
    }
    size_t room = bytes.size() - used;
    ssize_t n = ::read(fd.Value, bytes.data() + used, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoError{IoErrorCode::ReadFailed, Describe(_path, errno)};
    if (n == 0) break;
    used += size_t(n);
    if (size_t(n) < room && used == size_t(st.st_size)) break;
  }
  if (used > _maxBytes) return IoError{IoErrorCode::TooLarge, _path.string() + ": grew past the read limit"};
  bytes.resize(used);
  return bytes;
}

bool File::Exists(const std::filesystem::path& _path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(_path, ec));
}

bool File::IsLink(const std::filesystem::path& _path) {
  struct stat st {};
  return ::lstat(_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

IoStatus File::Delete(const std::filesystem::path& _path) {
  // lstat, not stat: the kind of the path itself. unlink would remove a link rather than its target,
  // but a link here was not made by the game, so it is reported and left for a person to look at.
  struct stat st {};
  if (::lstat(_path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return IoStatus::Fail(IoErrorCode::WriteFailed, Describe(_path, errno));
  }
  if (!S_ISREG(st.st_mode)) return IoStatus::Fail(IoErrorCode::WriteFailed, NotRegular(_path, st.st_mode) + "; not deleted");
  if (::unlink(_path.c_str()) != 0 && errno != ENOENT)
    return IoStatus::Fail(IoErrorCode::WriteFailed, Describe(_path, errno));
  return {};
}

IoStatus File::CreateDirectories(const std::filesystem::path& _path) {
  std::error_code ec;
  std::filesystem::create_directories(_path, ec);
  if (ec) return IoStatus::Fail(IoErrorCode::WriteFailed, _path.string() + ": " + ec.message());
  if (!std::filesystem::is_directory(_path, ec))
    return IoStatus::Fail(IoErrorCode::WriteFailed, _path.string() + ": not a folder");
  return {};
}

IoStatus File::Move(const std::filesystem::path& _from, const std::filesystem::path& _to) {
  if (::rename(_from.c_str(), _to.c_str()) != 0) {
    int err = errno;
    return IoStatus::Fail(err == ENOENT ? IoErrorCode::NotFound : IoErrorCode::WriteFailed,
                          _from.string() + " -> " + _to.string() + ": " + std::strerror(err));
  }
  return {};
}

IoStatus File::Copy(const std::filesystem::path& _from, const std::filesystem::path& _to) {
  IoResult<std::vector<uint8_t>> bytes = ReadAll(_from, DEFAULT_MAX_READ, Links::Refuse);
  if (!bytes) return bytes.Error();
  return AtomicFile::Write(_to, bytes.Value());
}

}  // namespace engine
