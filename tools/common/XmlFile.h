#pragma once
// A parsed XML file that remembers its text, so any node can be reported with its line.
#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace tools {

class XmlFile {
 public:
  // Throws ContentError naming the file and line when the text is not well-formed XML.
  explicit XmlFile(const std::filesystem::path& _path, const std::string& _displayName = "");

  pugi::xml_node Root() const { return doc.document_element(); }
  int LineOf(const pugi::xml_node& _node) const;
  const std::string& Name() const { return name; }
  [[noreturn]] void Fail(const pugi::xml_node& _node, const std::string& _message) const;

 private:
  std::string name;
  std::string text;
  pugi::xml_document doc;
};

}  // namespace tools
