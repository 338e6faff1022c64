/*
 * Builds indented XML by appending to one string, without going back over what is written. The
 * stack of unclosed names sets the indentation by its size, and startTagOpen tells whether the
 * last start tag still lacks its closing bracket. Open and Element finish that tag before adding a
 * child, so an element's attributes must be written before its children. Finish closes whatever
 * remains.
 */
#include "game/data/XmlWriter.h"

#include <charconv>
#include <cstring>

#include "game/data/XmlValues.h"

namespace game {

namespace {

constexpr const char* INDENT = "  ";

void AppendInt(std::string& _out, int _value) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, _value);
  _out.append(digits, result.ptr);
}

// The bytes an attribute value needs escaped: &, <, " and the control characters.
bool NeedsEscape(unsigned char _c) { return _c < 32 || _c == '&' || _c == '<' || _c == '"'; }

// Copies whole runs between escapes: for "a&b" it appends "a", then the ampersand's escape, and
// the append after the loop adds "b".
void AppendEscaped(std::string& _out, std::string_view _value) {
  size_t plain = 0;  // start of the run of bytes that go out as they are
  for (size_t i = 0; i < _value.size(); ++i) {
    auto c = static_cast<unsigned char>(_value[i]);
    if (!NeedsEscape(c)) continue;
    _out.append(_value.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case 0: return;  // XML cannot carry a NUL: the value ends here
      case '&': _out += "&amp;"; break;
      case '<': _out += "&lt;"; break;
      case '"': _out += "&quot;"; break;
      default: {
        // c is below 32 here, so two digits suffice: a tab, 9, gives the digits 0 and 9. Written
        // raw, a tab or newline in an attribute would be read back as a space.
        const char reference[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
        _out.append(reference, sizeof reference);
      }
    }
  }
  _out.append(_value.data() + plain, _value.size() - plain);
}

}  // namespace

XmlWriter::XmlWriter(const char* _root, size_t _reserve) {
  text.reserve(_reserve);
  text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  Open(_root);
}

void XmlWriter::Indent() {
  for (size_t i = 0; i < open.size(); ++i) text += INDENT;
}

void XmlWriter::EndStartTag() {
  if (!startTagOpen) return;
  text += ">\n";
  startTagOpen = false;
}

void XmlWriter::Open(const char* _name) {
  EndStartTag();
  Indent();
  text += '<';
  text += _name;
  // Pushed after Indent, so the root sits at depth 0. Only the pointer is kept: _name must stay
  // valid until the matching Close.
  open.push_back(_name);
  startTagOpen = true;
}

void XmlWriter::Attribute(const char* _name, std::string_view _value) {
  text += ' ';
  text += _name;
  text += "=\"";
  AppendEscaped(text, _value);
  text += '"';
}

void XmlWriter::Attribute(const char* _name, int _value) {
  text += ' ';
  text += _name;
  text += "=\"";
  AppendInt(text, _value);
  text += '"';
}

void XmlWriter::Attribute(const char* _name, float _value) {
  char number[XmlValues::FLOAT_TEXT_BYTES];
  Attribute(_name, std::string_view(number, XmlValues::FormatFloat(_value, number)));
}

void XmlWriter::Attribute(const char* _name, bool _value) { Attribute(_name, std::string_view(XmlValues::FormatBool(_value))); }

void XmlWriter::Element(const char* _name, int _text) {
  EndStartTag();
  Indent();
  text += '<';
  text += _name;
  text += '>';
  AppendInt(text, _text);
  text += "</";
  text += _name;
  text += ">\n";
}

void XmlWriter::Close() {
  if (open.empty()) return;
  const char* name = open.back();
  if (startTagOpen) {
    // Nothing inside: the empty-element form, on the start tag's line.
    text += " />\n";
    startTagOpen = false;
    open.pop_back();
    return;
  }
  // Popped before Indent so that the end tag lines up with its start tag: closing a child of the
  // root leaves one name, hence two spaces.
  open.pop_back();
  Indent();
  text += "</";
  text += name;
  text += ">\n";
}

std::string XmlWriter::Finish() && {
  while (!open.empty()) Close();
  return std::move(text);
}

}  // namespace game
