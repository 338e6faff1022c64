#pragma once
// The content validator: checks the authored content (catalogue, item entries, tables, texts, level
// data) and, when given the build's content folder, that the bake holds every sprite, sheet, sound and
// font the game will ask for. Reports every fault as "file:line: message".
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct ValidateOptions {
  std::filesystem::path Content;  // authored content (content/)
  std::filesystem::path Baked;    // the build's content folder; empty: authored checks only
};

std::vector<std::string> Validate(const ValidateOptions& _options);

}  // namespace tools
