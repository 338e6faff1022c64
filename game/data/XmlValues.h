#pragma once
// The culture-independent value forms of the save and album documents (those of XML Schema): decimal
// integers, floats in their shortest round-trip form, booleans as true/false (1/0 accepted on reading).
//
// Parse* return nullopt for text that is not a value of the type; the documents' readers then log the
// attribute and keep the field's new-record value, so one bad value never costs the rest of the file.
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/io/IoResult.h"

namespace game {

class XmlValues {
 public:
  static std::string FormatFloat(float _value);
  static std::string FormatInt(int _value) { return std::to_string(_value); }
  static const char* FormatBool(bool _value) { return _value ? "true" : "false"; }

  static std::optional<float> ParseFloat(std::string_view _text);
  static std::optional<int> ParseInt(std::string_view _text);
  static std::optional<bool> ParseBool(std::string_view _text);

  // A new document with the XML declaration and an empty root element, which it returns.
  static pugi::xml_node NewDocument(pugi::xml_document& _document, const char* _root);
  // The document as UTF-8 text with an XML declaration and two-space indentation.
  static std::string ToText(const pugi::xml_document& _document);
  // Parses _xml into _document and returns its root element; fails with Corrupt, naming the document
  // (_what) and the line, for text that is not XML or whose root is not _root.
  static engine::IoResult<pugi::xml_node> Parse(pugi::xml_document& _document, std::string_view _xml, const char* _root,
                                                std::string_view _what);

  // Reads attribute _name of _node into _field when present; logs and keeps _field when it does not
  // parse. _what names the document in the log line.
  static void Read(const pugi::xml_node& _node, const char* _name, float& _field, std::string_view _what);
  static void Read(const pugi::xml_node& _node, const char* _name, int& _field, std::string_view _what);
  static void Read(const pugi::xml_node& _node, const char* _name, bool& _field, std::string_view _what);
  static void Read(const pugi::xml_node& _node, const char* _name, std::string& _field);
};

}  // namespace game
