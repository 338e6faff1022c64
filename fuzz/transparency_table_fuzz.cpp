// The transparency table parser on any text: a table or an error naming the table and a line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/TransparencyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  std::string_view text(reinterpret_cast<const char*>(_data), _size);
  engine::IoResult<game::TransparencyTable> table = game::TransparencyTable::Parse(text, "fuzz");
  if (!table) {
    if (table.Error().Message.find("transparency table \"fuzz\", line ") != 0) std::abort();
    return 0;
  }
  for (int index = 0; index < 8; ++index)
    if (auto opacity = table.Value().Opacity("Jacheta", index); opacity && !std::isfinite(*opacity)) std::abort();
  return 0;
}
