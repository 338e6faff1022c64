#pragma once
// Component types that scene and template files may name, each under its type name.
//     ComponentRegistry::Register<ShrinkButton>("ShrinkButton");
// Registration happens once at start (the engine and the game each have a function that registers theirs).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

class ComponentRegistry {
 public:
  struct Entry {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
  };

  template <class T>
  static void Register(const std::string& _name) {
    Entry e{_name, [] { return std::unique_ptr<Component>(new T()); }};
    Add(std::move(e), typeid(T));
  }

  static const Entry* Find(const std::string& _name);
  // The registered name of a type, or its mangled name when unregistered.
  static std::string NameOf(const std::type_info& _type);
  // Adds a component of a registered type by name (nullptr for an unknown name).
  static Component* AddByName(GameObject* _object, const std::string& _name);

 private:
  static void Add(Entry _e, const std::type_info& _type);
};

}  // namespace engine
