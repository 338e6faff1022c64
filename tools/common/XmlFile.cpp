/*
 * Loads a whole XML file, parses it from memory and keeps the text, so that a node's byte offset
 * can later be turned into a line for error reports.
 */
#include "tools/common/XmlFile.h"

#include "tools/common/ContentError.h"
#include "tools/common/Files.h"

namespace tools {

XmlFile::XmlFile(const std::filesystem::path& _path, const std::string& _displayName)
    : name(_displayName.empty() ? _path.string() : _displayName) {
  try {
    text = ReadTextFile(_path);
  } catch (const std::exception&) {
    throw ContentError(name, 0, "cannot be read");
  }
  // Forcing UTF-8 avoids a conversion, so pugixml's offsets match the bytes of text that
  // LineOfOffset is given.
  auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw ContentError(name, LineOfOffset(text, result.offset), result.description());
  if (!doc.document_element()) throw ContentError(name, 0, "has no root element");
}

int XmlFile::LineOf(const pugi::xml_node& _node) const { return LineOfOffset(text, _node.offset_debug()); }

void XmlFile::Fail(const pugi::xml_node& _node, const std::string& _message) const {
  throw ContentError(name, LineOf(_node), _message);
}

}  // namespace tools
