/*
 * Gives tests what they need to run a built command-line tool through the shell and inspect the
 * files it writes. Paths come from two compile-time definitions, and TempDir supplies a folder for
 * output. The readers report a missing or unreadable file through an empty or false result instead
 * of an exception, and the images' At does no bounds check, so callers look at Pixels first.
 */
#pragma once
// Runs the content tools of this build (<build>/tools/) from tests and reads what they bake.
#include <png.h>
#include <turbojpeg.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace tools::testing {

namespace fs = std::filesystem;

inline fs::path SourceDir() { return DAZZLE_SOURCE_DIR; }
inline fs::path ContentBuildDir() { return DAZZLE_CONTENT_BUILD_DIR; }
// The tools folder sits beside the content folder, so the configured path must not end in a slash,
// or parent_path would only strip that.
inline fs::path ToolPath(const std::string& _name) { return ContentBuildDir().parent_path() / "tools" / _name; }
inline fs::path FontDir() { return "/usr/share/fonts/truetype/andika"; }

struct ToolResult {
  // Stays -1 when the shell cannot be started or does not exit normally; a tool that is not found
  // gives the shell's 127.
  int ExitCode = -1;
  std::string Output;  // stdout and stderr together
};

// Wraps an argument for the shell. A quote inside closes the string, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& _s) {
  std::string q = "'";
  for (char c : _s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline ToolResult RunTool(const std::string& _tool, const std::vector<std::string>& _args) {
  std::string cmd = Quote(ToolPath(_tool).string());
  for (auto& a : _args) cmd += " " + Quote(a);
  cmd += " 2>&1";
  ToolResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  // Reads to the end before pclose, so a tool with much output is not cut off. The length is
  // passed on because the buffer has no terminator.
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.Output.append(buf.data(), n);
  int status = pclose(p);
  r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A fresh folder under the system's temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps programs running side by side apart, the counter objects within one.
    // The "dazzle-" prefix is also what the test environment looks for when it reports leftovers.
    path = fs::temp_directory_path() / ("dazzle-tools-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    // With an error code the removal does not throw, which would end the program from a
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  const fs::path& Path() const { return path; }

 private:
  fs::path path;
};

inline std::string ReadFile(const fs::path& _p) {
  std::ifstream in(_p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& _p, const std::string& _text) {
  fs::create_directories(_p.parent_path());
  std::ofstream(_p, std::ios::binary | std::ios::trunc) << _text;
}

inline bool JpegSize(const fs::path& _p, int& _w, int& _h) {
  auto bytes = ReadFile(_p);
  tjhandle h = tjInitDecompress();
  int sub = 0, space = 0;
  bool ok = tjDecompressHeader3(h, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size(), &_w,
                                &_h, &sub, &space) == 0;
  tjDestroy(h);
  return ok;
}

struct RgbImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;  // 3 bytes a pixel
  const uint8_t* At(int _x, int _y) const { return &Pixels[(size_t(_y) * size_t(Width) + size_t(_x)) * 3]; }
};

inline RgbImage ReadJpegRgb(const fs::path& _p) {
  RgbImage out;
  auto bytes = ReadFile(_p);
  tjhandle h = tjInitDecompress();
  int sub = 0, space = 0;
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (tjDecompressHeader3(h, data, (unsigned long)bytes.size(), &out.Width, &out.Height, &sub, &space) == 0) {
    out.Pixels.resize(size_t(out.Width) * size_t(out.Height) * 3);
    // Pitch 0 means rows without padding, which At relies on. After a failed decode the size stays
    // set while Pixels is empty.
    if (tjDecompress2(h, data, (unsigned long)bytes.size(), out.Pixels.data(), out.Width, 0, out.Height, TJPF_RGB, 0) != 0)
      out.Pixels.clear();
  }
  tjDestroy(h);
  return out;
}

struct GrayImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;
  bool Gray8 = false;  // the file itself is 8-bit greyscale
  uint8_t At(int _x, int _y) const { return Pixels[size_t(_y) * size_t(Width) + size_t(_x)]; }
};

inline GrayImage ReadGrayPng(const fs::path& _p) {
  GrayImage out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, _p.c_str())) return out;
  // Has to be read before the next line overwrites it with the format to convert to.
  out.Gray8 = image.format == PNG_FORMAT_GRAY;
  image.format = PNG_FORMAT_GRAY;
  out.Width = int(image.width);
  out.Height = int(image.height);
  // The size depends on the format, so it is taken after greyscale is chosen: one byte a pixel.
  out.Pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) out.Pixels.clear();
  return out;
}

}  // namespace tools::testing
