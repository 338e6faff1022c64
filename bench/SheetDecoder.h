#pragma once
// SheetDecoder: the least work that turns the game's sheet files into pixels, for the baselines. Each
// file is read whole and decoded by libjpeg-turbo or libpng straight into the form the file holds (a
// colour JPEG as RGB, an alpha PNG as its 8-bit grey), rows bottom first as the game keeps them; nothing
// is converted, checked or cached. Files are shared out to a number of threads that each take the next
// file as they finish one, which is the most any pool of that size can do.
//
// Only SDL-free libraries are used, so the cold-start baseline program can use it without the engine.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class SheetDecoder {
 public:
  // The game's worker pool is half the hardware threads, between 1 and 4 (engine/assets/WorkerPool.cpp).
  static int GameWorkerThreads() {
    return int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
  }

  // A decoded file: 3 channels for a colour JPEG, 1 for an alpha PNG.
  struct Image {
    int Width = 0, Height = 0, Channels = 0;
    std::vector<uint8_t> Pixels;
  };

  // Decodes every file on _threads threads; false when a file cannot be read or decoded. The pixels are
  // held until all files are done, as the game holds its sheets, then freed.
  static bool DecodeAll(const std::vector<std::string>& _files, int _threads) {
    std::vector<Image> images;
    return DecodeAll(_files, _threads, images);
  }
  // The same, keeping the images (in the order of _files).
  static bool DecodeAll(const std::vector<std::string>& _files, int _threads, std::vector<Image>& _images) {
    _images.assign(_files.size(), Image{});
    std::atomic<bool> ok{true};
    ForEach(_files.size(), _threads, [&](size_t _i) {
      if (!Decode(_files[_i], _images[_i])) ok = false;
    });
    return ok;
  }

  // _job(i) for i in [0, _count) on _threads threads, the calling thread one of them; each takes the
  // next as it finishes one.
  template <typename Job>
  static void ForEach(size_t _count, int _threads, Job&& _job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i; (i = next.fetch_add(1)) < _count;) _job(i);
    };
    int n = std::max(1, std::min(_threads, int(_count)));
    std::vector<std::thread> threads;
    for (int t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
  }

  // One file.
  static bool Decode(const std::string& _path, Image& _image) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(_path, bytes) || bytes.size() < 8) return false;
    if (bytes[0] == 0xff && bytes[1] == 0xd8) return DecodeJpeg(bytes, _image);
    return DecodePng(bytes, _image);
  }

 private:
  static bool ReadAll(const std::string& _path, std::vector<uint8_t>& _bytes) {
    int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
      _bytes.resize(size_t(st.st_size));
      size_t used = 0;
      while (ok && used < _bytes.size()) {
        ssize_t n = ::read(fd, _bytes.data() + used, _bytes.size() - used);
        ok = n > 0;
        if (ok) used += size_t(n);
      }
    }
    ::close(fd);
    return ok;
  }

  static bool DecodeJpeg(const std::vector<uint8_t>& _bytes, Image& _image) {
    thread_local tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, cs = 0;
    if (!tj || tjDecompressHeader3(tj, _bytes.data(), (unsigned long)_bytes.size(), &w, &h, &sub, &cs) != 0) return false;
    _image = Image{w, h, 3, std::vector<uint8_t>(size_t(w) * size_t(h) * 3)};
    return tjDecompress2(tj, _bytes.data(), (unsigned long)_bytes.size(), _image.Pixels.data(), w, 0, h, TJPF_RGB,
                         TJFLAG_BOTTOMUP) == 0;
  }

  static bool DecodePng(const std::vector<uint8_t>& _bytes, Image& _image) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, _bytes.data(), _bytes.size())) return false;
    // The file's own layout (8-bit grey for the alpha textures): libpng converts nothing.
    const png_int_32 row = png_int_32(PNG_IMAGE_ROW_STRIDE(image));
    _image = Image{int(image.width), int(image.height), int(PNG_IMAGE_PIXEL_CHANNELS(image.format)),
                   std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    bool ok = png_image_finish_read(&image, nullptr, _image.Pixels.data(), -row, nullptr) != 0;
    png_image_free(&image);
    return ok;
  }
};

}  // namespace bench
