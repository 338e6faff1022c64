/*
 * Appends JSON text to one string while a stack of open containers counts the entries in each.
 * Keys and values pass through BeforeValue first, which places the comma, line break and indent,
 * so calls must come in document order with each Begin matched by its End.
 */
#include "engine/automation/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string JsonWriter::Escape(std::string_view _s) {
  std::string e;
  e.reserve(_s.size() + 2);
  for (char ch : _s) {
    // Where char is signed, a UTF-8 byte would be negative and wrongly match the control test
    // below.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': e += "\\\""; break;
      case '\\': e += "\\\\"; break;
      case '\n': e += "\\n"; break;
      case '\r': e += "\\r"; break;
      case '\t': e += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          e += buf;
        } else {
          e += ch;
        }
    }
  }
  return e;
}

void JsonWriter::Newline() {
  out += '\n';
  out.append(levels.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  // The key already placed the comma and was counted, so its value stays on the same line.
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (levels.empty()) return;
  if (levels.back().Count++ > 0) out += ',';
  Newline();
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out += '{';
  levels.push_back({false, 0});
}

void JsonWriter::EndObject() {
  bool any = levels.back().Count > 0;
  // Popped before Newline so the closing brace takes the parent's indent; an empty object stays
  // {}.
  levels.pop_back();
  if (any) Newline();
  out += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out += '[';
  levels.push_back({true, 0});
}

void JsonWriter::EndArray() {
  bool any = levels.back().Count > 0;
  levels.pop_back();
  if (any) Newline();
  out += ']';
}

void JsonWriter::Key(std::string_view _key) {
  BeforeValue();
  out += '"';
  out += Escape(_key);
  out += "\": ";
  afterKey = true;
}

void JsonWriter::String(std::string_view _s) {
  BeforeValue();
  out += '"';
  out += Escape(_s);
  out += '"';
}

void JsonWriter::Number(double _v) {
  BeforeValue();
  if (!std::isfinite(_v)) {
    out += "null";
    return;
  }
  char buf[32];
  // Six significant digits hide float noise: 0.1f widens to about 0.10000000149 and prints as 0.1.
  std::snprintf(buf, sizeof buf, "%.6g", _v);
  out += buf;
}

void JsonWriter::Bool(bool _b) {
  BeforeValue();
  out += _b ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  out += "null";
}

}  // namespace engine
