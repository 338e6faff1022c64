#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace engine {
namespace {

const char TEMP_MARK[] = ".tmp-";

std::filesystem::path FolderOf(const std::filesystem::path& _path) {
  std::filesystem::path folder = _path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Unique per process (pid), per call (counter) and against leftovers of an earlier run that reused
// the pid (random part); O_EXCL below refuses any name that exists anyway.
std::string TemporaryName(const std::filesystem::path& _target) {
  static std::atomic<uint64_t> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  return "." + _target.filename().string() + TEMP_MARK + std::to_string(::getpid()) + "-" +
         std::to_string(++counter) + "-" + std::to_string(random() % 1000000);
}

IoStatus Failed(const std::string& _what, const std::filesystem::path& _path, int _errno) {
  return IoStatus::Fail(IoErrorCode::WriteFailed, _what + " " + _path.string() + ": " + std::strerror(_errno));
}

IoStatus WriteAll(int _fd, std::span<const uint8_t> _bytes, const std::filesystem::path& _temp) {
  size_t done = 0;
  while (done < _bytes.size()) {
    ssize_t n = ::write(_fd, _bytes.data() + done, _bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed("writing", _temp, errno);
    if (n == 0) return Failed("writing", _temp, EIO);
    done += size_t(n);
  }
  return {};
}

// Some file systems cannot sync a folder and say so with EINVAL; that is not a failed save.
IoStatus SyncFolder(const std::filesystem::path& _folder) {
  int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failed("opening folder", _folder, errno);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL && err != ENOTSUP) return Failed("syncing folder", _folder, err);
  return {};
}

}  // namespace

IoStatus AtomicFile::Write(const std::filesystem::path& _path, std::span<const uint8_t> _bytes) {
  std::filesystem::path folder = FolderOf(_path);
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = folder / TemporaryName(_path);
    // 0666 less the umask: the same permissions an ordinary create would give.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Failed("creating", temp, errno);
  }
  if (fd < 0) return Failed("creating", temp, EEXIST);

  IoStatus status = WriteAll(fd, _bytes, temp);
  if (status && ::fsync(fd) != 0) status = Failed("syncing", temp, errno);
  if (::close(fd) != 0 && status) status = Failed("closing", temp, errno);
  if (status && ::rename(temp.c_str(), _path.c_str()) != 0) status = Failed("replacing", _path, errno);
  if (!status) {
    ::unlink(temp.c_str());
    return status;
  }
  // The new content is in place from here on; a failure only means the rename may not survive a crash.
  return SyncFolder(folder);
}

IoStatus AtomicFile::Write(const std::filesystem::path& _path, std::string_view _text) {
  return Write(_path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(_text.data()), _text.size()));
}

bool AtomicFile::IsTemporaryOf(const std::filesystem::path& _candidate, const std::filesystem::path& _target) {
  std::string prefix = "." + _target.filename().string() + TEMP_MARK;
  return _candidate.filename().string().rfind(prefix, 0) == 0;
}

}  // namespace engine
