#pragma once
// File helpers shared by the baker and the validator.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

std::string ReadTextFile(const std::filesystem::path& _path);
std::vector<uint8_t> ReadBinaryFile(const std::filesystem::path& _path);

// Writes only when the bytes differ from what is there, so an unchanged asset keeps its time stamp and
// nothing downstream rebuilds. Creates parent folders. Returns true when the file was (re)written.
bool WriteFileIfChanged(const std::filesystem::path& _path, const void* _data, size_t _size);
bool WriteFileIfChanged(const std::filesystem::path& _path, const std::string& _text);

// 1-based line of a byte offset in a text.
int LineOfOffset(const std::string& _text, ptrdiff_t _offset);

}  // namespace tools
