/*
 * Prepares tests that open privacy panels and answer the grown-ups' check. SetUp() adds the
 * message and grown-ups templates; a test adds others it needs, such as AgeTemplate(), before it
 * calls Boot(). After that the base class opens panels, and the helpers here act on whichever
 * panel is live. To pass the check a test hands AskedDigits() to TapDigits(), and puts
 * WrongDigits() in between to fail it.
 */
#pragma once
// The dialog managers with the age gate, the privacy panels and the grown-ups' check registered, small
// templates of each (no art), a fixed "today" and a fresh run of the ads set-up.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "engine/core/Random.h"
#include "engine/platform/AdsService.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/data/DateTime.h"
#include "game/ui/AdsManager.h"
#include "game/ui/PrivacyComponents.h"
#include "game/ui/ShrinkButton.h"

class PrivacyFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    game::RegisterPrivacyComponents();
    game::AdsManager::ResetRun();
    SetToday(2026, 6, 15);
    // Paths inside a template begin with the root's name, as in "Message/Ok", while PressIn() and
    // TextAt() take them from inside the panel, as in "Ok".
    AddTemplate("Message", R"(<Template><Object name="Message"><CanvasGroup/>
      <MessagePanel group="Message" background="Message/Backdrop" ok="Message/Ok" text="Message/Text"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Ok"><Image/><ShrinkButton/></Object>
      <Object name="Text"><Text/></Object></Object></Template>)");
    AddTemplate("For Grown-Ups", GrownUpsTemplate());
  }
  // The ads run and the clock are static state that would carry over into the next test, so both
  // are reset before the base class takes down the rest.
  void TearDown() override {
    game::AdsManager::ResetRun();
    game::DateTime::SetNowSource(nullptr);
    DialogFixture::TearDown();
  }

  static std::string GrownUpsTemplate() {
    std::string keys, refs;
    // Keys and references are made in the same pass, so entry d of the check's digits list is the
    // key "Digit d".
    for (int d = 0; d < 10; ++d) {
      std::string n = "Digit " + std::to_string(d);
      keys += "<Object name=\"" + n + "\"><Image/><ShrinkButton/></Object>";
      refs += "<Ref path=\"For Grown-Ups/Keypad/" + n + "\"/>";
    }
    return R"(<Template><Object name="For Grown-Ups"><CanvasGroup/>
      <GrownUpsCheck group="For Grown-Ups" background="For Grown-Ups/Backdrop" closeButton="For Grown-Ups/Close"
                     words="For Grown-Ups/Words" typed="For Grown-Ups/Typed"><digits>)" + refs + R"(</digits></GrownUpsCheck>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Close"><Image/><ShrinkButton/></Object>
      <Object name="Words"><Text/></Object>
      <Object name="Typed"><Text/></Object>
      <Object name="Keypad">)" + keys + "</Object></Object></Template>";
  }

  static std::string AgeTemplate() {
    // Each dropdown starts with a single option that carries its own name.
    auto dropdown = [](const std::string& _name) {
      return "<Object name=\"" + _name + "\"><Image/><Dropdown><options><Option text=\"" + _name +
             "\"/></options></Dropdown></Object>";
    };
    return R"(<Template><Object name="Age"><CanvasGroup/>
      <AgePanel group="Age" background="Age/Backdrop" closeButton="Age/Close" agePanel="Age/Entry" iOSPanel="Age/Other"
                yearDropdown="Age/Entry/Year" monthDropdown="Age/Entry/Month" dayDropdown="Age/Entry/Day">
        <okButtons><Ref path="Age/OK"/></okButtons><cancelButtons><Ref path="Age/Cancel"/></cancelButtons>
      </AgePanel>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Close"><Image/><ShrinkButton/></Object>
      <Object name="OK"><Image/><ShrinkButton/></Object>
      <Object name="Cancel"><Image/><ShrinkButton/></Object>
      <Object name="Other"/>
      <Object name="Entry">)" + dropdown("Year") + dropdown("Month") + dropdown("Day") + "</Object></Object></Template>";
  }

  // The date must be a real one, because the result of FromParts is dereferenced unchecked. The
  // source holds a copy, so the clock stands at 10:30 on that day until the next call.
  static void SetToday(int _year, int _month, int _day) {
    game::DateTime today = *game::DateTime::FromParts(_year, _month, _day, 10, 30);
    game::DateTime::SetNowSource([today] { return today; });
  }

  // Presses the button directly, without a touch going through the input. A missing button fails
  // the test but leaves only this function, so the caller carries on.
  static void PressIn(const std::string& _path) {
    auto* b = InLive<engine::Button>(_path);
    ASSERT_NE(b, nullptr) << _path << " in " << LiveName();
    b->Press();
  }

  // The digits the live check asks for, read back from its words as a grown-up would.
  static std::vector<int> AskedDigits() {
    static const std::map<std::string, int> DIGITS = {{"zero", 0}, {"one", 1}, {"two", 2},   {"three", 3}, {"four", 4},
                                                      {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::vector<int> out;
    // Without a live panel or label, TextAt() returns a placeholder that matches no digit, and the
    // list comes back empty.
    std::stringstream words(TextAt("Words"));
    std::string word;
    while (std::getline(words, word, ',')) {
      // Cuts the space after the comma: "three, seven" splits into "three" and " seven", which
      // would not be found in the map.
      word.erase(0, word.find_first_not_of(' '));
      auto it = DIGITS.find(word);
      // Other words are skipped, so the result can be shorter than the list of words.
      if (it != DIGITS.end()) out.push_back(it->second);
    }
    return out;
  }
  // A frame runs after each tap, so the panel can take in one digit before the next arrives.
  void TapDigits(const std::vector<int>& _digits) {
    for (int d : _digits) {
      PressIn("Keypad/Digit " + std::to_string(d));
      Frames(1);
    }
  }
  // A wrong answer of the same length: every digit moved by one.
  static std::vector<int> WrongDigits(std::vector<int> _digits) {
    // The remainder keeps every value a digit, so 3, 9, 0 becomes 4, 0, 1 and each place differs
    // from the right answer.
    for (int& d : _digits) d = (d + 1) % 10;
    return _digits;
  }
};
