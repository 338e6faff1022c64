#pragma once
// The failure of a data task: a photo load whose file exists but cannot be read (or whose name or
// folder is refused) fails its task with this, so the awaiter or the fire-and-forget log sees it.
// Nothing else throws it: the save and album stores report their failures as values and always have a
// record to play on.
#include <stdexcept>

#include "engine/io/IoError.h"

namespace game {

class DataError : public std::runtime_error {
 public:
  explicit DataError(engine::IoError _error) : std::runtime_error(_error.Message), error(std::move(_error)) {}
  const engine::IoError& Error() const { return error; }

 private:
  engine::IoError error;
};

}  // namespace game
