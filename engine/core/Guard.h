#pragma once
// Guard: nothing escapes a callback.
//
// The frame loop, events and input call into game code synchronously. A failure there must not end the
// process: each call is guarded on its own, a failure is written as one error line naming the object
// (its path, the form the automation uses) and the error, and the caller goes on with the next callback.
// A component whose own callback failed is disabled; a listener or event handler that failed is only
// logged. A try block costs nothing until something throws, and the line is only built then.
//
// Sections: the running callback's object; guarded calls.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;

class Guard {
 public:
  // ---- the running callback's object ----
  // While a component's callback or a pointer handler runs, the component or object it belongs to, so
  // that a listener or event handler failing inside it is reported against that object. A component's
  // own id is kept rather than its object's: reading the object per call would cost a cache miss in the
  // update walk. Callbacks run on the main thread.
  class Scope {
   public:
    explicit Scope(ObjectId _object) : previous(current) { current = _object; }
    ~Scope() { current = previous; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ObjectId previous;
  };
  // " on Canvas/Panel/Start" for the running callback's object, or "" when none runs (or it is gone).
  static std::string OnCurrent();

  // ---- guarded calls ----
  // Runs _call. When it throws, writes "<_describe()> failed: <error>" and returns false.
  template <class F, class D>
  static bool Call(F&& _call, D&& _describe) noexcept {
    try {
      std::forward<F>(_call)();
      return true;
    } catch (const std::exception& e) {
      Failed(std::forward<D>(_describe)(), e.what());
    } catch (...) {
      Failed(std::forward<D>(_describe)(), UNKNOWN);
    }
    return false;
  }
  static void Failed(std::string_view _what, std::string_view _error);

  // What a failed component callback does to its component: disable it; disable it, unless a
  // Propagate is alive (activation: Awake, OnEnable); or nothing (OnDestroy), it is going anyway.
  enum class Policy { Disable, Activation, LogOnly };

  // Runs _call, a callback of the component _component (a lifecycle call, a pointer handler). When it
  // throws, reports it with ComponentFailed as _policy says and returns false.
  template <class F>
  static bool CallComponent(ObjectId _component, const char* _name, F&& _call, Policy _policy = Policy::Disable) {
    try {
      std::forward<F>(_call)();
      return true;
    } catch (const std::exception& e) {
      if (_policy == Policy::Activation && propagating) throw;
      ComponentFailed(_component, _name, e.what(), _policy != Policy::LogOnly);
    } catch (...) {
      if (_policy == Policy::Activation && propagating) throw;
      ComponentFailed(_component, _name, UNKNOWN, _policy != Policy::LogOnly);
    }
    return false;
  }

  // While one is alive, an Awake or OnEnable that fails is not caught but passes to the caller. The
  // scene reader activates what it has just built under one, so that a failing Awake (a malformed table
  // it reads) fails the scene load or the Instantiate call, as authored content that does not work
  // should, instead of leaving a half-working scene.
  class Propagate {
   public:
    Propagate() { ++propagating; }
    ~Propagate() { --propagating; }
    Propagate(const Propagate&) = delete;
    Propagate& operator=(const Propagate&) = delete;
  };

  // A callback of the component _id failed: "<_call> of <Type> on <path> failed: <error>". With
  // _disable the component is disabled (it hears OnDisable if it was live). A component destroyed by
  // its own failing call is only reported.
  static void ComponentFailed(ObjectId _id, std::string_view _call, std::string_view _error, bool _disable);
  // The registered type name, else the C++ one.
  static std::string TypeName(const Component* _c);

  static constexpr const char* UNKNOWN = "an exception that is not a std::exception";

 private:
  static inline ObjectId current;
  static inline int propagating = 0;
};

}  // namespace engine
