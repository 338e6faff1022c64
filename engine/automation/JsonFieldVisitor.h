#pragma once
// Writes a component's authored fields (its Visit) as members of the JSON object being written: plain
// values as JSON values, vectors as arrays, colours as "#RRGGBBAA", enumerations by name, asset
// references by address, object references by the target's path (null when unset or gone), lists as
// arrays of objects and records as objects.
#include "engine/automation/JsonWriter.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class JsonFieldVisitor : public FieldVisitor {
 public:
  explicit JsonFieldVisitor(JsonWriter& _out) : out(_out) {}

  void Field(const char* _name, bool& _v) override;
  void Field(const char* _name, int& _v) override;
  void Field(const char* _name, float& _v) override;
  void Field(const char* _name, std::string& _v) override;
  void Field(const char* _name, Vector2& _v) override;
  void Field(const char* _name, Vector3& _v) override;
  void Field(const char* _name, Color& _v) override;
  void Field(const char* _name, AssetRef& _v) override;
  void Field(const char* _name, ObjectRefBase& _v) override;
  void EnumField(const char* _name, int& _v, const char* const* _names, int _count) override;
  void List(const char* _name, ListAccess& _list) override;
  void Record(const char* _name, void* _record, void (*_visit)(void*, FieldVisitor&)) override;
  using FieldVisitor::Field;

  static std::string ColorText(Color _c);

 private:
  JsonWriter& out;
};

}  // namespace engine
