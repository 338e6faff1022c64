#pragma once
// A component that tells the script driver what it shows (see VisibleState). Fill only what applies.
#include "engine/automation/VisibleState.h"

namespace engine {

class IVisibleState {
 public:
  virtual ~IVisibleState() = default;
  virtual void DescribeState(VisibleState& _state) const = 0;
};

}  // namespace engine
