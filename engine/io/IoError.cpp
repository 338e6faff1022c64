/*
 * Maps each IoErrorCode to a fixed lower-case phrase held in a string literal, so the pointer
 * stays valid and needs no freeing.
 */
#include "engine/io/IoError.h"

namespace engine {

const char* ToString(IoErrorCode _code) {
  switch (_code) {
    case IoErrorCode::None: return "none";
    case IoErrorCode::NotFound: return "not found";
    case IoErrorCode::ReadFailed: return "read failed";
    case IoErrorCode::WriteFailed: return "write failed";
    case IoErrorCode::Corrupt: return "corrupt";
    case IoErrorCode::TooLarge: return "too large";
    case IoErrorCode::InvalidArgument: return "invalid argument";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace engine
