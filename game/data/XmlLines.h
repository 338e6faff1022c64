#pragma once
// The line of an XML node in the text it was read from, for messages that send an author to the place
// ("Items/Rochie.xml:12: ..."), and the whole of a content file as text for the checks that read them.
#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/File.h"

namespace game {

class XmlLines {
 public:
  explicit XmlLines(std::string_view _text) {
    for (size_t i = 0; i < _text.size(); ++i)
      if (_text[i] == '\n') starts.push_back(i + 1);
  }
  // 1 for the first line; an offset before the text counts as the first line.
  int Of(ptrdiff_t _offset) const {
    return int(std::upper_bound(starts.begin(), starts.end(), size_t(std::max<ptrdiff_t>(_offset, 0))) - starts.begin());
  }
  int Of(const pugi::xml_node& _node) const { return Of(_node.offset_debug()); }

 private:
  std::vector<size_t> starts{0};
};

// The whole file as text, or false with the reason.
inline bool ReadContentText(const std::string& _path, std::string& _text, std::string& _error) {
  auto bytes = engine::File::ReadAll(_path);
  if (!bytes) {
    _error = bytes.Error().Message;
    return false;
  }
  _text.assign(bytes.Value().begin(), bytes.Value().end());
  return true;
}

}  // namespace game
