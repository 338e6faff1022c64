#pragma once
// GrownUpsCheck: the "For grown-ups" panel that stands before everything that leaves the game (the store
// page, the maker's page, links in the privacy policy, the device's settings page). It writes a number
// in words ("seven, four, two") and asks for its digits on a keypad: easy for a reader, a thousand to
// one for a child tapping at random. The right digits close the panel and then run the action; a wrong
// digit sequence, the close button or the back key close it and nothing else happens.
//
// A new number is drawn from the game's random generator every time the panel opens (so --seed repeats
// it). Neither the number nor the digits tapped are ever logged: the log is a place a child may see.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/ui/FullscreenPanel.h"

namespace game {

class GrownUpsCheck : public FullscreenPanel {
 public:
  static constexpr int DIGIT_COUNT = 3;
  static constexpr const char* TEMPLATE_NAME = "For Grown-Ups";

  // Opens the check above the live panel (or alone); _then runs once, after the check has closed, and
  // only when a grown-up answered it. Without the template the action is not run, and that is logged.
  static void AskGrownUps(std::function<void()> _then);

  // "seven, four, two" for {7, 4, 2}.
  static std::string InWords(const std::vector<int>& _digits);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  void OnDigit(int _digit);
  void ShowTyped();

  std::vector<engine::ObjectRef<engine::Button>> digits;  // "Digit 0" .. "Digit 9", in that order
  engine::ObjectRef<engine::Text> words;                  // the number in words
  engine::ObjectRef<engine::Text> typed;                  // one mark per digit tapped so far

  std::vector<int> answer;
  std::vector<int> entered;
  std::function<void()> onPassed;
  bool answered = false;
};

}  // namespace game
