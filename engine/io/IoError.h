#pragma once
// The error value that every engine/io operation hands back instead of throwing.
//
// Codecs, files and gzip are edges where outside bytes come in: a bad file is an ordinary outcome, so it
// is reported as a value the caller must look at, with a message that names what was expected.
#include <string>

namespace engine {

enum class IoErrorCode {
  None,
  NotFound,         // the path does not exist (never used for any other failure)
  ReadFailed,       // the path exists but could not be read (permissions, disk failure, a folder ...)
  WriteFailed,      // creating, writing, syncing or renaming failed; the target is unchanged
  Corrupt,          // bytes that do not decode: truncated, bit-flipped, wrong signature
  TooLarge,         // over a size limit (image dimensions, pixel memory, inflated output, file size)
  InvalidArgument,  // the caller's own input is wrong (a region outside the texture, a bad quality ...)
};

struct IoError {
  IoErrorCode Code = IoErrorCode::None;
  std::string Message;
};

const char* ToString(IoErrorCode _code);

}  // namespace engine
