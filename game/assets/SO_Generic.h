#pragma once
// Configuration objects: authored assets that each hold one value of a fixed kind, read through
// GetData. A file's root element names its kind (<SO_Int value="3"/>); a list names its elements by
// address (<SO_List><value><Ref address="Speed"/></value></SO_List>).
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace game {

class SO_Generic {
 public:
  virtual ~SO_Generic() = default;
  // Writes the held value, boxed, into _result.
  virtual void GetData(std::any& _result) const = 0;
  virtual void Visit(engine::FieldVisitor& _v) = 0;
  // The asset's own name (its address).
  std::string Name;

  // Loads any configuration object by address; its kind comes from the file's root element. Fails with a
  // ContentError for lists that name themselves or each other in a cycle ("A -> B -> A"); a list reached
  // twice along different paths is fine and loaded for each.
  static engine::Task<std::shared_ptr<SO_Generic>> Load(std::string _address);
};

template <class T>
class SO_Value : public SO_Generic {
 public:
  T value{};
  void GetData(std::any& _result) const override { _result = value; }
  void Visit(engine::FieldVisitor& _v) override { _v.Field("value", value); }
};

class SO_Int : public SO_Value<int> {};
class SO_Float : public SO_Value<float> {};
class SO_String : public SO_Value<std::string> {};
class SO_Color : public SO_Value<engine::Color> {};
class SO_Range : public SO_Value<engine::Vector2> {};
class SO_AssetAddress : public SO_Value<engine::AssetRef> {};

class SO_List : public SO_Generic {
 public:
  std::vector<std::shared_ptr<SO_Generic>> value;

  void GetData(std::any& _result) const override { _result = value; }
  void Visit(engine::FieldVisitor& _v) override { _v.Field("value", addresses); }
  // The element whose asset name is _address. The lookup table is built on first use; a repeated name
  // logs "<list> contains duplicate values" once and the first element wins.
  bool TryGetDataAt(const std::string& _address, std::shared_ptr<SO_Generic>& _result);

  // Element addresses as authored; Load fills `value` from them.
  std::vector<engine::AssetRef> addresses;

 private:
  std::map<std::string, std::shared_ptr<SO_Generic>> toc;
  bool tocBuilt = false;
};

}  // namespace game
