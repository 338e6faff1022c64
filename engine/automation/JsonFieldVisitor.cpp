/*
 * Turns each visited field into a key followed by one value on the shared JsonWriter, which takes
 * care of commas, indents and escaping. The caller must already have an object open, since a key
 * only makes sense inside one. Lists and records open their own containers and hand this same
 * visitor to their contents, so nesting recurses through the one writer.
 */
#include "engine/automation/JsonFieldVisitor.h"

#include <cstdio>

#include "engine/core/GameObject.h"

namespace engine {

std::string JsonFieldVisitor::ColorText(Color _c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", Color::ToByte(_c.r), Color::ToByte(_c.g), Color::ToByte(_c.b),
                Color::ToByte(_c.a));
  return buf;
}

void JsonFieldVisitor::Field(const char* _name, bool& _v) {
  out.Key(_name);
  out.Bool(_v);
}
void JsonFieldVisitor::Field(const char* _name, int& _v) {
  out.Key(_name);
  out.Number(_v);
}
void JsonFieldVisitor::Field(const char* _name, float& _v) {
  out.Key(_name);
  out.Number(_v);
}
void JsonFieldVisitor::Field(const char* _name, std::string& _v) {
  out.Key(_name);
  out.String(_v);
}
void JsonFieldVisitor::Field(const char* _name, Vector2& _v) {
  out.Key(_name);
  out.BeginArray();
  out.Number(_v.x);
  out.Number(_v.y);
  out.EndArray();
}
void JsonFieldVisitor::Field(const char* _name, Vector3& _v) {
  out.Key(_name);
  out.BeginArray();
  out.Number(_v.x);
  out.Number(_v.y);
  out.Number(_v.z);
  out.EndArray();
}
void JsonFieldVisitor::Field(const char* _name, Color& _v) {
  out.Key(_name);
  out.String(ColorText(_v));
}
void JsonFieldVisitor::Field(const char* _name, AssetRef& _v) {
  out.Key(_name);
  if (_v.IsSet()) out.String(_v.Address);
  else out.Null();
}
void JsonFieldVisitor::Field(const char* _name, ObjectRefBase& _v) {
  out.Key(_name);
  if (GameObject* t = _v.Target()) out.String(t->Path());
  else out.Null();
}
void JsonFieldVisitor::EnumField(const char* _name, int& _v, const char* const* _names, int _count) {
  out.Key(_name);
  // An index outside the table is written as its number instead of reading past _names: with
  // _count 3, 2 gives the third name and 3 gives 3.
  if (_v >= 0 && _v < _count) out.String(_names[_v]);
  else out.Number(_v);
}
void JsonFieldVisitor::List(const char* _name, ListAccess& _list) {
  out.Key(_name);
  out.BeginArray();
  for (size_t i = 0; i < _list.Size(); ++i) {
    out.BeginObject();
    // The entry's fields come back through this visitor and land between the braces opened for it.
    _list.VisitEntry(i, *this);
    out.EndObject();
  }
  out.EndArray();
}
void JsonFieldVisitor::Record(const char* _name, void* _record, void (*_visit)(void*, FieldVisitor&)) {
  out.Key(_name);
  out.BeginObject();
  // The record arrives untyped, so _visit must expect the type _record really points to.
  _visit(_record, *this);
  out.EndObject();
}

}  // namespace engine
