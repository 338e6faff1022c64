/*
 * Turns a failed callback into one error line naming the object it ran on, and disables the
 * component if asked. Objects are reached by id through Object::Lookup, so one that died during
 * its own callback is reported rather than dereferenced.
 */
#include "engine/core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::string Guard::OnCurrent() {
  Object* found = Object::Lookup(current);
  auto* o = dynamic_cast<GameObject*>(found);
  if (auto* c = dynamic_cast<Component*>(found)) o = c->Owner();
  return o ? " on " + o->Path() : std::string();
}

void Guard::Failed(std::string_view _what, std::string_view _error) {
  Log::Error(std::string(_what) + " failed: " + std::string(_error));
}

std::string Guard::TypeName(const Component* _c) {
  if (!_c->TypeName().empty()) return _c->TypeName();
  const char* raw = typeid(*_c).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so the deleter must be std::free; on failure the raw
  // name is used.
  std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  return status == 0 && nice ? std::string(nice.get()) : std::string(raw);
}

void Guard::ComponentFailed(ObjectId _id, std::string_view _call, std::string_view _error, bool _disable) {
  auto* c = dynamic_cast<Component*>(Object::Lookup(_id));
  if (!c) {
    Log::Error(std::string(_call) + " of a component failed: " + std::string(_error) +
               " (the component was destroyed meanwhile)");
    return;
  }
  std::string type = TypeName(c);
  std::string line = std::string(_call) + " of " + type + " on " + (c->Owner() ? c->Owner()->Path() : "no object") +
                     " failed: " + std::string(_error);
  bool disable = _disable && c->Enabled();
  if (disable) line += "; " + type + " is disabled";
  Log::Error(line);
  // Comes last because disabling can run OnDisable: the failure is logged before anything that
  // callback logs, and c is not used afterwards.
  if (disable) c->SetEnabled(false);
}

}  // namespace engine
