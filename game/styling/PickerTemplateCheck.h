#pragma once
// PickerTemplateCheck: part of the start-up content check. Every category picker and item picker of the
// catalogue's scenes and templates names a button or thumbnail template (toggleTemplate); the template
// must have the parts the picker builds with (CategoryBuilder::CheckToggleTemplate,
// ItemBuilder::CheckToggleTemplate), so that a thumbnail template missing its lock badge or price label
// stops the start-up naming both files rather than showing locked items without a price.
#include <string>
#include <vector>

namespace game {

class PickerTemplateCheck {
 public:
  // Adds "file:line: ..." faults, naming the picker's file and line and the template's own file. A
  // template that is not a readable template file is left to the content check, which reports it.
  static void Run(std::vector<std::string>& _faults);
};

}  // namespace game
