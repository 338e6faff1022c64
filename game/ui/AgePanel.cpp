#include "game/ui/AgePanel.h"

#include <langinfo.h>

#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "game/assets/PrefabManager.h"
#include "game/core/AudioManager.h"
#include "game/data/DateTime.h"
#include "game/data/XMLData.h"
#include "game/ui/AdsManager.h"
#include "game/ui/MessagePanelData.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

void ClickSound() { AudioManager::PlaySFX("Click Panels").Forget(); }

// The authored placeholder alone: entry 0 stays, whatever came after it goes. A drop-down authored
// without one gets an empty one, so index 0 still means "not chosen".
void KeepPlaceholder(engine::Dropdown* _d) {
  std::vector<engine::DropdownOption> options = _d->Options();
  if (options.empty()) options.push_back({});
  options.resize(1);
  _d->SetOptions(std::move(options));
  _d->SetValueWithoutNotify(0);
}

constexpr const char* C_MONTHS[12] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

bool Chosen(const engine::ObjectRef<engine::Dropdown>& _d) { return _d && _d->Value() > 0; }

bool ValidUtf8(const std::string& _s) {
  size_t i = 0;
  while (i < _s.size()) {
    auto c = static_cast<unsigned char>(_s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > _s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(_s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

}  // namespace

// ---- the message ----

std::string AgePanel::GenerateIncorrectMessage(bool _yearChosen, bool _monthChosen, bool _dayChosen) {
  std::vector<std::string> missing;
  if (!_yearChosen) missing.push_back("year");
  if (!_monthChosen) missing.push_back("month");
  if (!_dayChosen) missing.push_back("day");
  if (missing.empty()) return "";
  std::string message = "Select a ";
  for (size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) message += i + 1 == missing.size() ? " and " : ", ";
    message += missing[i];
  }
  return message;
}

// ---- building the choices ----

std::vector<std::string> AgePanel::MonthNames() {
#ifdef ALTMON_1
  const nl_item first = ALTMON_1;
#else
  const nl_item first = MON_1;
#endif
  std::vector<std::string> names;
  for (int m = 0; m < 12; ++m) {
    const char* name = nl_langinfo(first + m);
    if (!name || !*name) continue;
    std::string text(name);
    // A locale in another character set than UTF-8 would show as broken letters: its month is written
    // as the C locale writes it instead.
    if (!ValidUtf8(text)) text = C_MONTHS[size_t(m)];
    names.push_back(text);
  }
  return names;
}

int AgePanel::Year() const {
  if (Chosen(yearDropdown)) {
    const std::string& text = yearDropdown->Options()[size_t(yearDropdown->Value())].Text;
    int year = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (error == std::errc() && end == text.data() + text.size()) return year;
  }
  return DateTime::Today().Year();
}
int AgePanel::Month() const { return Chosen(monthDropdown) ? monthDropdown->Value() : DateTime::Today().Month(); }
int AgePanel::Day() const { return Chosen(dayDropdown) ? dayDropdown->Value() : DateTime::Today().Day(); }

void AgePanel::BuildYears() {
  KeepPlaceholder(yearDropdown.Get());
  std::vector<std::string> years;
  const int current = DateTime::Today().Year();
  for (int y = current; y > current - YEAR_CHOICES; --y) years.push_back(std::to_string(y));
  yearDropdown->AddOptions(years);
}

void AgePanel::BuildMonths() {
  KeepPlaceholder(monthDropdown.Get());
  monthDropdown->AddOptions(MonthNames());
}

void AgePanel::BuildDays() {
  if (!dayDropdown) return;
  KeepPlaceholder(dayDropdown.Get());
  std::vector<std::string> days;
  for (int d = 1, n = DateTime::DaysInMonth(Year(), Month()); d <= n; ++d) days.push_back(std::to_string(d));
  dayDropdown->AddOptions(days);
}

void AgePanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("agePanel", agePanel);
  _v.Field("yearDropdown", yearDropdown);
  _v.Field("monthDropdown", monthDropdown);
  _v.Field("dayDropdown", dayDropdown);
  _v.Field("okButtons", okButtons);
  _v.Field("cancelButtons", cancelButtons);
  _v.Field("iOSPanel", iOSPanel);
}

engine::Task<> AgePanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  TakeBackKey();
  if (agePanel) agePanel->SetActive(true);
  if (iOSPanel) iOSPanel->SetActive(false);
  if (yearDropdown) {
    BuildYears();
    yearDropdown->OnValueChanged.AddListener(this, [this](int) { BuildDays(); ClickSound(); });
  }
  if (monthDropdown) {
    BuildMonths();
    monthDropdown->OnValueChanged.AddListener(this, [this](int) { BuildDays(); ClickSound(); });
  }
  if (dayDropdown) dayDropdown->OnValueChanged.AddListener(this, [](int) { ClickSound(); });
  BuildDays();
  // The cross declines rather than just going back: closing the question is an answer too.
  if (closeButton) {
    closeButton->OnClick.RemoveAllListeners();
    closeButton->OnClick.AddListener(this, [this] { OnPressCancel(); });
  }
  for (auto& ok : okButtons)
    if (ok) ok->OnClick.AddListener(this, [this] { OnPressOk(); });
  for (auto& cancel : cancelButtons)
    if (cancel) cancel->OnClick.AddListener(this, [this] { OnPressCancel(); });
  co_return;
}

// ---- the answers ----

void AgePanel::OnPressOk() {
  if (answered || IsClosing()) return;
  const bool year = Chosen(yearDropdown), month = Chosen(monthDropdown), day = Chosen(dayDropdown);
  if (!(year && month && day)) {
    auto prefab = PrefabManager::GetPrefab(MESSAGE_TEMPLATE);
    if (!prefab) {
      engine::Log::Error(std::string("There is no template \"") + MESSAGE_TEMPLATE + "\" to say what is missing");
      return;
    }
    // Over this panel; when it is dismissed this panel is built again from its template, choices cleared.
    auto message = std::make_shared<MessagePanelData>();
    message->Message = GenerateIncorrectMessage(year, month, day);
    PanelManager::AddPanel(prefab, message).Forget();
    return;
  }
  std::optional<DateTime> born = DateTime::FromParts(Year(), Month(), Day());
  if (!born) return;  // the days are built from the month, so every chosen date exists
  answered = true;
  XMLData::SetBirthday(*born);
  XMLData::SetAdConsent(!XMLData::IsMinor());
  (void)XMLData::Save();  // a failed save logs itself; the answer holds for this run
  PanelManager::PopPanel().Forget();
  AdsManager::Initialize();
}

void AgePanel::OnPressCancel() {
  if (answered || IsClosing()) return;
  answered = true;
  // No birthday is stored, so the question comes again at the next start.
  XMLData::SetAdConsent(false);
  (void)XMLData::Save();
  PanelManager::PopPanel().Forget();
  AdsManager::Initialize();
}

// ---- the back key ----

void AgePanel::TakeBackKey() {
  backKeyToken = ++lastToken;
  backKeyHolder = backKeyToken;
  PanelManager::OnBack = [] {};
}

void AgePanel::ReleaseBackKey() {
  if (backKeyToken == 0 || backKeyHolder != backKeyToken) return;
  backKeyHolder = 0;
  backKeyToken = 0;
  PanelManager::OnBack = nullptr;
}

engine::Task<> AgePanel::ClosePanel() {
  ReleaseBackKey();
  co_return;
}

void AgePanel::OnDestroy() {
  ReleaseBackKey();
  FullscreenPanel::OnDestroy();
}

}  // namespace game
