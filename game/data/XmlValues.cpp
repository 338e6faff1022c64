#include "game/data/XmlValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace game {
namespace {

std::string_view Trim(std::string_view _s) {
  const char* SPACE = " \t\r\n";
  size_t from = _s.find_first_not_of(SPACE);
  if (from == std::string_view::npos) return {};
  return _s.substr(from, _s.find_last_not_of(SPACE) - from + 1);
}

void LogBad(std::string_view _what, const char* _name, std::string_view _text) {
  engine::Log::Error(std::string(_what) + ": attribute <color=cyan>" + _name + "</color> has the unreadable value \"" +
                     std::string(_text.substr(0, 64)) + "\"; keeping the default");
}

class StringWriter : public pugi::xml_writer {
 public:
  std::string Text;
  void write(const void* _data, size_t _size) override { Text.append(static_cast<const char*>(_data), _size); }
};

}  // namespace

std::string XmlValues::FormatFloat(float _value) {
  if (std::isnan(_value)) return "NaN";
  if (std::isinf(_value)) return _value > 0 ? "INF" : "-INF";
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, _value);
  return std::string(text, result.ptr);
}

std::optional<float> XmlValues::ParseFloat(std::string_view _text) {
  _text = Trim(_text);
  if (_text == "NaN") return NAN;
  if (_text == "INF") return INFINITY;
  if (_text == "-INF") return -INFINITY;
  if (!_text.empty() && _text[0] == '+') _text.remove_prefix(1);
  // Only the plain decimal forms: from_chars would also take "nan" and "inf", which XML does not write.
  if (_text.empty() || !(std::isdigit(static_cast<unsigned char>(_text.back())) || _text.back() == '.')) return std::nullopt;
  float value = 0;
  auto result = std::from_chars(_text.data(), _text.data() + _text.size(), value);
  if (result.ec != std::errc() || result.ptr != _text.data() + _text.size()) return std::nullopt;
  return value;
}

std::optional<int> XmlValues::ParseInt(std::string_view _text) {
  _text = Trim(_text);
  if (!_text.empty() && _text[0] == '+') _text.remove_prefix(1);
  int value = 0;
  auto result = std::from_chars(_text.data(), _text.data() + _text.size(), value);
  if (_text.empty() || result.ec != std::errc() || result.ptr != _text.data() + _text.size()) return std::nullopt;
  return value;
}

std::optional<bool> XmlValues::ParseBool(std::string_view _text) {
  _text = Trim(_text);
  if (_text == "true" || _text == "1") return true;
  if (_text == "false" || _text == "0") return false;
  return std::nullopt;
}

pugi::xml_node XmlValues::NewDocument(pugi::xml_document& _document, const char* _root) {
  pugi::xml_node decl = _document.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  return _document.append_child(_root);
}

engine::IoResult<pugi::xml_node> XmlValues::Parse(pugi::xml_document& _document, std::string_view _xml, const char* _root,
                                                  std::string_view _what) {
  pugi::xml_parse_result parsed = _document.load_buffer(_xml.data(), _xml.size());
  if (!parsed) {
    // pugixml reports a byte offset; people look for a line.
    ptrdiff_t offset = std::clamp<ptrdiff_t>(parsed.offset, 0, ptrdiff_t(_xml.size()));
    int line = 1 + int(std::count(_xml.begin(), _xml.begin() + offset, '\n'));
    return engine::IoError{engine::IoErrorCode::Corrupt,
                           std::string(_what) + " line " + std::to_string(line) + ": " + parsed.description()};
  }
  pugi::xml_node root = _document.document_element();
  if (std::string_view(root.name()) != _root)
    return engine::IoError{engine::IoErrorCode::Corrupt,
                           std::string(_what) + " root is <" + root.name() + ">, not <" + _root + ">"};
  return root;
}

std::string XmlValues::ToText(const pugi::xml_document& _document) {
  StringWriter writer;
  _document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return std::move(writer.Text);
}

void XmlValues::Read(const pugi::xml_node& _node, const char* _name, float& _field, std::string_view _what) {
  pugi::xml_attribute a = _node.attribute(_name);
  if (!a) return;
  if (auto v = ParseFloat(a.value())) _field = *v;
  else LogBad(_what, _name, a.value());
}

void XmlValues::Read(const pugi::xml_node& _node, const char* _name, int& _field, std::string_view _what) {
  pugi::xml_attribute a = _node.attribute(_name);
  if (!a) return;
  if (auto v = ParseInt(a.value())) _field = *v;
  else LogBad(_what, _name, a.value());
}

void XmlValues::Read(const pugi::xml_node& _node, const char* _name, bool& _field, std::string_view _what) {
  pugi::xml_attribute a = _node.attribute(_name);
  if (!a) return;
  if (auto v = ParseBool(a.value())) _field = *v;
  else LogBad(_what, _name, a.value());
}

void XmlValues::Read(const pugi::xml_node& _node, const char* _name, std::string& _field) {
  if (pugi::xml_attribute a = _node.attribute(_name)) _field = a.value();
}

}  // namespace game
