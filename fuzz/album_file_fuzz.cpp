// The album reader on any bytes. Besides not crashing: no record it accepts has a name that could
// leave the photos folder, and what parses serialises and parses again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/XMLAlbum.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetTerminalEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  std::string_view bytes(reinterpret_cast<const char*>(_data), _size);
  engine::IoResult<game::XMLAlbum> parsed = game::XMLAlbum::Parse(bytes);
  if (!parsed) return 0;
  for (const auto& photo : parsed.Value().Photos)
    if (!game::XMLAlbum::IsSafePhotoName(photo->Name) || photo->Name.find('/') != std::string::npos) std::abort();
  std::string once = parsed.Value().ToXml();
  engine::IoResult<game::XMLAlbum> again = game::XMLAlbum::FromXml(once);
  if (!again || again.Value().ToXml() != once) std::abort();
  return 0;
}
