/*
 * Turns attribute text into typed values and back, and opens the XML documents that hold it. A
 * document goes through Parse first; its root node, or a node below it, is then given to
 * ReadAttributes or Read. Both send numbers and booleans through ParseFloat, ParseInt and
 * ParseBool, where an empty result ends in LogBad and leaves the field untouched, while strings
 * are copied without a check. No state is kept between calls.
 */
#include "game/data/XmlValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/Log.h"

namespace game {
namespace {

// The result is a view into the caller's text and lives only as long as that text. Blank or empty
// input gives an empty view; otherwise the second search is sure to find a character: " 12 " has
// from 1 and last 2, so the length is 2 - 1 + 1 = 2.
std::string_view Trim(std::string_view _s) {
  const char* SPACE = " \t\r\n";
  size_t from = _s.find_first_not_of(SPACE);
  if (from == std::string_view::npos) return {};
  return _s.substr(from, _s.find_last_not_of(SPACE) - from + 1);
}

// Quotes at most 64 bytes of the value, so one huge attribute cannot flood the log.
void LogBad(std::string_view _what, const char* _name, std::string_view _text) {
  engine::Log::Error(std::string(_what) + ": attribute <color=cyan>" + _name + "</color> has the unreadable value \"" +
                     std::string(_text.substr(0, 64)) + "\"; keeping the default");
}

}  // namespace

std::string XmlValues::FormatFloat(float _value) {
  char text[FLOAT_TEXT_BYTES];
  return std::string(text, FormatFloat(_value, text));
}

size_t XmlValues::FormatFloat(float _value, char (&_text)[FLOAT_TEXT_BYTES]) {
  // to_chars would spell these "nan" and "inf", which ParseFloat rejects, so they are written here
  // in the spelling it accepts.
  std::string_view special = std::isnan(_value) ? "NaN" : !std::isinf(_value) ? "" : _value > 0 ? "INF" : "-INF";
  if (!special.empty()) {
    std::memcpy(_text, special.data(), special.size());
    return special.size();
  }
  // No terminating NUL is written; only the returned length marks the end of the text.
  auto result = std::to_chars(_text, _text + FLOAT_TEXT_BYTES, _value);
  return size_t(result.ptr - _text);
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
  // Both tests are needed: "1e99" overflows a float and sets ec, while "1 2" reads as 1 but stops
  // at the space, short of the end.
  if (result.ec != std::errc() || result.ptr != _text.data() + _text.size()) return std::nullopt;
  return value;
}

std::optional<int> XmlValues::ParseInt(std::string_view _text) {
  // The form the documents are written in (no spaces, no '+') reads at once; the rest takes the long way.
  int value = 0;
  if (auto result = std::from_chars(_text.data(), _text.data() + _text.size(), value);
      !_text.empty() && result.ec == std::errc() && result.ptr == _text.data() + _text.size())
    return value;
  _text = Trim(_text);
  if (!_text.empty() && _text[0] == '+') _text.remove_prefix(1);
  // value may still hold a partial result of the first try ("12 " leaves 12 there), so success is
  // judged by ec and ptr, not by value.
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

// The returned node is a handle into _document, so the caller must keep the document alive while
// reading from it.
engine::IoResult<pugi::xml_node> XmlValues::Parse(pugi::xml_document& _document, std::string_view _xml, const char* _root,
                                                  std::string_view _what) {
  // A lone text child (an unlock's number) is kept in its element rather than in a node of its own.
  pugi::xml_parse_result parsed = _document.load_buffer(_xml.data(), _xml.size(), pugi::parse_default | pugi::parse_embed_pcdata);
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

void XmlValues::ReadAttributes(const pugi::xml_node& _node, std::span<const Field> _fields, std::string_view _what) {
  uint32_t seen = 0;  // bit i: field i has had its first occurrence
  size_t next = 0;    // the field expected next
  for (pugi::xml_attribute a = _node.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    // With fields A, B, C and attributes A, C: A matches at next = 0; C is compared with B, fails,
    // is found by the search below at index 2, and next becomes 3.
    size_t i = next < _fields.size() && std::strcmp(_fields[next].Name, name) == 0 ? next : _fields.size();
    for (size_t k = 0; i == _fields.size() && k < _fields.size(); ++k)
      if (std::strcmp(_fields[k].Name, name) == 0) i = k;
    // The second test also keeps the shifts below within the 32 bits of seen.
    if (i >= _fields.size() || i >= MAX_FIELDS) continue;  // not a field of this record: ignored, as always
    next = i + 1;
    if (seen & (uint32_t(1) << i)) continue;
    // Marked before the value is parsed, so an unreadable first occurrence is final and a later
    // duplicate cannot take its place.
    seen |= uint32_t(1) << i;
    const char* text = a.value();
    std::visit(
        [&](auto* _into) {
          using T = std::remove_pointer_t<decltype(_into)>;
          if constexpr (std::is_same_v<T, std::string>) {
            *_into = text;
          } else {
            std::optional<T> v;
            if constexpr (std::is_same_v<T, float>) v = ParseFloat(text);
            if constexpr (std::is_same_v<T, int>) v = ParseInt(text);
            if constexpr (std::is_same_v<T, bool>) v = ParseBool(text);
            if (v) *_into = *v;
            else LogBad(_what, _fields[i].Name, text);
          }
        },
        _fields[i].Into);
  }
}

// An absent attribute passes silently; only one that is present but unreadable is logged.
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

// Any text is a valid string, so there is nothing to log. A present but empty attribute overwrites
// _field with an empty string; an absent one leaves it alone.
void XmlValues::Read(const pugi::xml_node& _node, const char* _name, std::string& _field) {
  if (pugi::xml_attribute a = _node.attribute(_name)) _field = a.value();
}

}  // namespace game
