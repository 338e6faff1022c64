// The save file reader on any bytes: plain or gzip, damaged or crafted, it must never crash, hang or
// reserve unbounded memory. What parses must serialise and parse again to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/XMLData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetTerminalEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  std::string_view bytes(reinterpret_cast<const char*>(_data), _size);
  engine::IoResult<game::XMLData> parsed = game::XMLData::Parse(bytes);
  if (!parsed) return 0;
  std::string once = parsed.Value().ToXml();
  engine::IoResult<game::XMLData> again = game::XMLData::FromXml(once);
  if (!again || again.Value().ToXml() != once) std::abort();
  return 0;
}
