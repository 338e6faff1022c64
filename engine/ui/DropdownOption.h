#pragma once
// One choice of a drop-down: the text its caption and list item show.
#include <string>

#include "engine/core/FieldVisitor.h"

namespace engine {

struct DropdownOption {
  std::string Text;
  bool operator==(const DropdownOption&) const = default;
  void Visit(FieldVisitor& _v) { _v.Field("text", Text); }
};

}  // namespace engine
