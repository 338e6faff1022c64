// The lock table parser on any text: a table or an error naming the table and a line, nothing else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/LockTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  std::string_view text(reinterpret_cast<const char*>(_data), _size);
  engine::IoResult<game::LockTable> table = game::LockTable::Parse(text, "fuzz");
  if (!table) {
    if (table.Error().Message.find("lock table \"fuzz\", line ") != 0) std::abort();
    return 0;
  }
  if (table.Value().CategoryCount() == 0) std::abort();  // every line names a category, an empty text too
  (void)table.Value().Cost("Rochie", 3);
  return 0;
}
