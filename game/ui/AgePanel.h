#pragma once
// AgePanel: asks for the player's date of birth on the first start. Three drop-downs (year, month, day)
// whose entry 0 is an authored placeholder meaning "not chosen"; confirming a whole date stores it and
// sets consent by age (granted from the 13th birthday on), declining (or the close button) refuses
// consent and stores no birthday, so the question comes again at the next start. Either answer starts
// the advertising set-up. The back key does nothing while the panel is open: only its buttons answer.
//
// Sections: the message, building the choices, the answers, the back key.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class AgePanel : public FullscreenPanel {
 public:
  static constexpr int YEAR_CHOICES = 100;
  static constexpr const char* MESSAGE_TEMPLATE = "Message";

  // What a confirm with missing parts says ("Select a year and day"); empty when all three are chosen.
  static std::string GenerateIncorrectMessage(bool _yearChosen, bool _monthChosen, bool _dayChosen);
  // The month names of the current culture (the C library's LC_TIME locale), in calendar order, empty
  // names left out; the stand-alone form where the culture has one ("marzec", not "marca").
  static std::vector<std::string> MonthNames();

  // The chosen date parts; an unchosen part counts as today's.
  int Year() const;
  int Month() const;
  int Day() const;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;
  engine::Task<> ClosePanel() override;
  void OnDestroy() override;

 private:
  void BuildYears();
  void BuildMonths();
  void BuildDays();
  void OnPressOk();
  void OnPressCancel();
  void TakeBackKey();
  void ReleaseBackKey();

  engine::ObjectRef<engine::GameObject> agePanel;
  engine::ObjectRef<engine::Dropdown> yearDropdown;
  engine::ObjectRef<engine::Dropdown> monthDropdown;
  engine::ObjectRef<engine::Dropdown> dayDropdown;
  std::vector<engine::ObjectRef<engine::Button>> okButtons;
  std::vector<engine::ObjectRef<engine::Button>> cancelButtons;
  engine::ObjectRef<engine::GameObject> iOSPanel;  // another form of the question, unused in this game

  bool answered = false;
  // Which panel holds the back key: a rebuilt age panel takes it before the one it replaces lets go.
  int backKeyToken = 0;
  static inline int backKeyHolder = 0;
  static inline int lastToken = 0;
};

}  // namespace game
