#pragma once
// A component that sizes or places rectangles (layout groups, fitters, scroll views). Layout calls every
// registered controller when something may have moved: first CalculateLayout bottom-up (deepest first:
// a group sums children whose own sizes are known), then SetLayout top-down (shallowest first: a parent
// places its children before they place theirs).
namespace engine {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void CalculateLayout() {}
  virtual void SetLayout() = 0;
  // Something the rectangles do not show changed since the last SetLayout (a child was activated).
  virtual bool NeedsLayout() { return false; }
};

}  // namespace engine
