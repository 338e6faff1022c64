/*
 * Reads whole files and replaces them only when their content changes. All access is binary, so
 * byte counts match the disk and line endings come through as they are. Failures to open or write
 * are thrown with the path in the message.
 */
#include "tools/common/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tools {

std::string ReadTextFile(const std::filesystem::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  if (!in) throw std::runtime_error(_path.string() + ": cannot open");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ReadBinaryFile(const std::filesystem::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  if (!in) throw std::runtime_error(_path.string() + ": cannot open");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileIfChanged(const std::filesystem::path& _path, const void* _data, size_t _size) {
  std::error_code ec;
  // The cheap size test comes first. An error while asking, or a short read below, counts as
  // "different" and leads to a rewrite.
  if (std::filesystem::exists(_path, ec) && std::filesystem::file_size(_path, ec) == _size) {
    std::ifstream in(_path, std::ios::binary);
    std::vector<char> old(_size);
    if (in.read(old.data(), std::streamsize(_size)) && std::equal(old.begin(), old.end(), (const char*)_data))
      return false;
  }
  std::filesystem::create_directories(_path.parent_path());
  // Written beside the target and renamed, so an interrupted bake never leaves half a file behind.
  auto temp = _path;
  temp += ".part";
  {
    // This block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(temp.string() + ": cannot write");
    out.write((const char*)_data, std::streamsize(_size));
    if (!out) throw std::runtime_error(temp.string() + ": write failed");
  }
  std::filesystem::rename(temp, _path);
  return true;
}

bool WriteFileIfChanged(const std::filesystem::path& _path, const std::string& _text) {
  return WriteFileIfChanged(_path, _text.data(), _text.size());
}

int LineOfOffset(const std::string& _text, ptrdiff_t _offset) {
  if (_offset < 0) return 0;
  auto end = _text.begin() + std::min<ptrdiff_t>(_offset, ptrdiff_t(_text.size()));
  return 1 + int(std::count(_text.begin(), end, '\n'));
}

}  // namespace tools
