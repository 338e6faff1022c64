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

// Closes on every way out of ReadAll.
struct Fd {
  int Value;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
};

}  // namespace

IoResult<std::vector<uint8_t>> File::ReadAll(const std::filesystem::path& _path, size_t _maxBytes) {
  Fd fd{::open(_path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (fd.Value < 0) {
    int err = errno;
    return IoError{err == ENOENT ? IoErrorCode::NotFound : IoErrorCode::ReadFailed, Describe(_path, err)};
  }
  struct stat st {};
  if (::fstat(fd.Value, &st) != 0) return IoError{IoErrorCode::ReadFailed, Describe(_path, errno)};
  if (!S_ISREG(st.st_mode)) return IoError{IoErrorCode::ReadFailed, _path.string() + ": not a regular file"};
  if (size_t(st.st_size) > _maxBytes)
    return IoError{IoErrorCode::TooLarge, _path.string() + ": " + std::to_string(st.st_size) + " bytes, limit " +
                                              std::to_string(_maxBytes)};
  // The size is only a hint: the file may change while it is read, so the loop runs to end of file and
  // the cap is enforced on what actually arrives.
  std::vector<uint8_t> bytes(size_t(st.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > _maxBytes) return IoError{IoErrorCode::TooLarge, _path.string() + ": grew past the read limit"};
      bytes.resize(std::min(bytes.size() * 2, _maxBytes + 1));
    }
    ssize_t n = ::read(fd.Value, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoError{IoErrorCode::ReadFailed, Describe(_path, errno)};
    if (n == 0) break;
    used += size_t(n);
  }
  if (used > _maxBytes) return IoError{IoErrorCode::TooLarge, _path.string() + ": grew past the read limit"};
  bytes.resize(used);
  return bytes;
}

bool File::Exists(const std::filesystem::path& _path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(_path, ec));
}

IoStatus File::Delete(const std::filesystem::path& _path) {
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
  IoResult<std::vector<uint8_t>> bytes = ReadAll(_from);
  if (!bytes) return bytes.Error();
  return AtomicFile::Write(_to, bytes.Value());
}

}  // namespace engine
