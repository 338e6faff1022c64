#pragma once
// Thrown when the save or album file cannot be read for a reason other than damage (the disk failed,
// the folder is not readable), or the first save of a fresh record failed. The game's property reads
// have no other way to report it; inside a task it fails the task, whose awaiter or the fire-and-forget
// log sees it. Damaged files never throw: they are moved aside and replaced by a fresh record.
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
