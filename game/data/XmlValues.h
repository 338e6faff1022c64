#pragma once
// The culture-independent value forms of the save and album documents (those of XML Schema): decimal
// integers, floats in their shortest round-trip form, booleans as true/false (1/0 accepted on reading).
//
// Parse* return nullopt for text that is not a value of the type; the documents' readers then log the
// attribute and keep the field's new-record value, so one bad value never costs the rest of the file.
//
// The documents are read with pugixml's parser and walked straight into their records; they are written
// without a tree, by XmlWriter.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <pugixml.hpp>

#include "engine/io/IoResult.h"

namespace game {

class XmlValues {
 public:
  // Room for any float in FormatFloat's form.
  static constexpr size_t FLOAT_TEXT_BYTES = 32;
  static std::string FormatFloat(float _value);
  // The same form into _text; returns its length.
  static size_t FormatFloat(float _value, char (&_text)[FLOAT_TEXT_BYTES]);
  static std::string FormatInt(int _value) { return std::to_string(_value); }
  static const char* FormatBool(bool _value) { return _value ? "true" : "false"; }

  static std::optional<float> ParseFloat(std::string_view _text);
  static std::optional<int> ParseInt(std::string_view _text);
  static std::optional<bool> ParseBool(std::string_view _text);

  // Parses _xml into _document and returns its root element; fails with Corrupt, naming the document
  // (_what) and the line, for text that is not XML or whose root is not _root.
  static engine::IoResult<pugi::xml_node> Parse(pugi::xml_document& _document, std::string_view _xml, const char* _root,
                                                std::string_view _what);

  // Where ReadAttributes puts one attribute.
  struct Field {
    const char* Name;
    std::variant<float*, int*, bool*, std::string*> Into;
  };
  static constexpr size_t MAX_FIELDS = 32;
  // Reads the attributes of _node named in _fields (at most MAX_FIELDS) as Read does, each from its first
  // occurrence, in one walk over the node's attributes instead of a search per name: attributes in the
  // order of _fields (the order the documents are written in) match at the first comparison.
  static void ReadAttributes(const pugi::xml_node& _node, std::span<const Field> _fields, std::string_view _what);

  // Reads attribute _name of _node into _field when present; logs and keeps _field when it does not
  // parse. _what names the document in the log line.
  static void Read(const pugi::xml_node& _node, const char* _name, float& _field, std::string_view _what);
  static void Read(const pugi::xml_node& _node, const char* _name, int& _field, std::string_view _what);
  static void Read(const pugi::xml_node& _node, const char* _name, bool& _field, std::string_view _what);
  static void Read(const pugi::xml_node& _node, const char* _name, std::string& _field);
};

}  // namespace game
