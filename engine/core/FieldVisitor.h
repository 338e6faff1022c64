#pragma once
// Binding of authored fields without reflection.
//
// Each component (and each configuration record) lists its fields once, in Visit():
//     void Visit(FieldVisitor& _v) override { _v.Field("shrinkFactor", shrinkFactor); }
// The same list serves loading from scene files, validation and the automation dump.
//
// Lists are a child element named like the field with one element per entry; a record's fields are the
// entry's attributes, a plain value is its "value" attribute, an asset reference its "address" and an
// object reference its "path".
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class FieldVisitor;

// A reference to an asset by its catalogue address.
struct AssetRef {
  std::string Address;
  bool IsSet() const { return !Address.empty(); }
  // The run-time key that registries (object pools) compare.
  const std::string& RuntimeKey() const { return Address; }
  bool operator==(const AssetRef&) const = default;
};

// A reference from one authored object to another object (or one of its components) of the same file,
// named by path. Resolve() binds it once the file's objects exist.
class ObjectRefBase {
 public:
  virtual ~ObjectRefBase() = default;
  // Returns false when the object lacks the referenced component type.
  virtual bool Bind(GameObject* _object) = 0;
  virtual GameObject* Target() const = 0;
  virtual const std::type_info& ExpectedType() const = 0;
};

// Field type for a reference to a GameObject or to a component T on it.
template <class T>
class ObjectRef : public ObjectRefBase {
 public:
  ObjectRef() = default;
  ObjectRef(T* _t) : ref(_t) {}
  T* Get() const { return ref.Get(); }
  T* operator->() const { return ref.Get(); }
  explicit operator bool() const { return ref.Get() != nullptr; }
  ObjectRef& operator=(T* _t) {
    ref = Ref<T>(_t);
    return *this;
  }
  bool Bind(GameObject* _object) override;
  GameObject* Target() const override;
  const std::type_info& ExpectedType() const override;

 private:
  Ref<T> ref;
};

// Adapter over a list field, so that visitors can size it and walk its entries.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t _n) = 0;
  virtual void VisitEntry(size_t _i, FieldVisitor& _v) = 0;
};

// Names of an enumeration's values, in value order starting at 0, for enum fields.
template <class E>
struct EnumNames;  // specialise: static constexpr const char* Names[] = {...};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(const char* _name, bool& _v) = 0;
  virtual void Field(const char* _name, int& _v) = 0;
  virtual void Field(const char* _name, float& _v) = 0;
  virtual void Field(const char* _name, std::string& _v) = 0;
  virtual void Field(const char* _name, Vector2& _v) = 0;
  virtual void Field(const char* _name, Vector3& _v) = 0;
  virtual void Field(const char* _name, Color& _v) = 0;
  virtual void Field(const char* _name, AssetRef& _v) = 0;
  virtual void Field(const char* _name, ObjectRefBase& _v) = 0;
  // An enumeration stored as int, written by value name.
  virtual void EnumField(const char* _name, int& _v, const char* const* _names, int _count) = 0;
  virtual void List(const char* _name, ListAccess& _list) = 0;
  // A nested record: its fields are the attributes of a child element named _name.
  virtual void Record(const char* _name, void* _record, void (*_visit)(void*, FieldVisitor&)) = 0;

  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* _name, E& _v) {
    int raw = int(_v);
    constexpr int count = int(std::size(EnumNames<E>::Names));
    EnumField(_name, raw, EnumNames<E>::Names, count);
    _v = E(raw);
  }

  template <class T>
  void Field(const char* _name, std::vector<T>& _list);

  // For record types with a member `void Visit(FieldVisitor&)`.
  template <class T>
    requires requires(T& t, FieldVisitor& v) { t.Visit(v); }
  void Field(const char* _name, T& _record) {
    Record(_name, &_record, [](void* _r, FieldVisitor& _fv) { static_cast<T*>(_r)->Visit(_fv); });
  }
};

namespace detail {

template <class T>
void VisitEntry(FieldVisitor& _v, T& _entry) {
  if constexpr (std::is_base_of_v<ObjectRefBase, T>) {
    _v.Field("path", static_cast<ObjectRefBase&>(_entry));
  } else if constexpr (std::is_same_v<T, AssetRef>) {
    _v.Field("address", _entry);
  } else if constexpr (requires { _entry.Visit(_v); }) {
    _entry.Visit(_v);
  } else {
    _v.Field("value", _entry);
  }
}

template <class T>
class VectorAccess : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T>& _vec) : vec(_vec) {}
  size_t Size() const override { return vec.size(); }
  void Resize(size_t _n) override { vec.resize(_n); }
  void VisitEntry(size_t _i, FieldVisitor& _v) override { detail::VisitEntry(_v, vec[_i]); }

 private:
  std::vector<T>& vec;
};

}  // namespace detail

template <class T>
void FieldVisitor::Field(const char* _name, std::vector<T>& _list) {
  detail::VectorAccess<T> access(_list);
  List(_name, access);
}

}  // namespace engine
