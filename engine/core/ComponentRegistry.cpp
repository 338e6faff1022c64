/*
 * Keeps one table from name to factory and one from type to name, both filled by Add, so that
 * AddByName can create a component from text and NameOf can turn its type back into that name.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

struct State {
  std::unordered_map<std::string, ComponentRegistry::Entry> ByName;
  std::unordered_map<std::type_index, std::string> NameByType;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void ComponentRegistry::Add(Entry _e, const std::type_info& _type) {
  // A repeated name replaces its entry, and a type registered under two names can be created by
  // both, while NameOf reports the later one.
  S().NameByType[std::type_index(_type)] = _e.Name;
  std::string name = _e.Name;
  S().ByName[name] = std::move(_e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& _name) {
  auto it = S().ByName.find(_name);
  return it == S().ByName.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::NameOf(const std::type_info& _type) {
  if (_type == typeid(GameObject)) return "GameObject";
  if (_type == typeid(RectTransform)) return "RectTransform";
  auto it = S().NameByType.find(std::type_index(_type));
  return it == S().NameByType.end() ? _type.name() : it->second;
}

Component* ComponentRegistry::AddByName(GameObject* _object, const std::string& _name) {
  const Entry* e = Find(_name);
  if (!e || !_object) return nullptr;
  auto c = e->Create();
  c->typeName = e->Name;
  return _object->AddComponentRaw(std::move(c));
}

}  // namespace engine
