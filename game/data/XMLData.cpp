/*
 * Holds the player's settings, progress, reward times and unlocks in one record, reached through
 * static properties. Every access goes through Store, which loads the file on first use; setters
 * change only the record in memory, and Save writes it out. Times are kept as text and converted
 * on each access, with the minimum date standing for never. Loading decodes the bytes, reads the
 * attributes, repairs bad times and progress, then reads the unlocks, so the properties work on
 * values that are already usable. A new saved field needs a line in both FromXml and ToXml.
 */
#include "game/data/XMLData.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "game/data/DataFile.h"
#include "game/data/DataStore.h"
#include "game/data/TimestampText.h"
#include "game/data/XmlValues.h"
#include "game/data/XmlWriter.h"

// Index: the record in memory · load and save · properties · unlock records · XML

namespace game {

using engine::IoErrorCode;
using engine::IoStatus;

namespace {

const char* const WHAT = "data";

// Built on the first call, which keeps it independent of static initialisation order. The size
// limit passed here is the same one Parse uses.
DataStore<XMLData>& Store() {
  static DataStore<XMLData> store({XMLData::FILE_NAME, "save file", DataFile::MAX_DOCUMENT_BYTES});
  return store;
}

std::string MinDateText() { return TimestampText::Format(DateTime::MinValue()); }

}  // namespace

// The times start as the text of the minimum date and not as empty strings, so a new record reads
// as never and gives RepairStamps nothing to report.
XMLData::XMLData()
    : birthday(MinDateText()), lastReward(MinDateText()), lastWheelSpin(MinDateText()),
      lastWheelSpinUnlocked(MinDateText()) {}

// ---- the record in memory ----

std::filesystem::path XMLData::Path() { return Store().Path(); }
XMLData& XMLData::Record() { return Store().Record(); }
bool XMLData::IsLoaded() { return Store().IsLoaded(); }
void XMLData::Unload() { Store().Unload(); }
IoStatus XMLData::EnsureLoaded() { return Store().EnsureLoaded(); }

// ---- load and save ----

IoStatus XMLData::Save() { return Store().Save(); }

// Replaces the record with a new one but carries over the birthday, the ad consent and the reward
// and wheel times with their counters. Volumes, level progress, tutorial flags, rating state and
// unlocks fall back to their defaults. A new field that should survive a reset must be both read
// before the unload and set again after it.
IoStatus XMLData::Reset() {
  // Copied out by value first, because the record these come from is gone after Unload. The two
  // counters go through their getters, so a count from an earlier day is carried over as 0.
  DateTime birthdayKept = Birthday();
  bool consentKept = AdConsent();
  DateTime lastRewardKept = LastReward();
  int coinRewardsKept = CoinRewardsToday();
  DateTime lastWheelSpinKept = LastWheelSpin();
  DateTime lastWheelSpinUnlockedKept = LastWheelSpinUnlocked();
  int spinRewardsKept = SpinRewardsUnlocked();
  // A file that could not be read is not deleted either.
  if (IoStatus writable = Store().Writable(); !writable) return writable;
  // Deleting comes before unloading, so if it fails the record in memory is still complete and
  // play goes on unchanged.
  if (IoStatus deleted = engine::File::Delete(Path()); !deleted) return deleted;
  Store().Unload();
  IoStatus fresh = Store().EnsureLoaded();  // finds no file: a new record, saved
  SetBirthday(birthdayKept);
  // Raises OnAdConsentChanged when the kept value differs from the new record's default, so
  // listeners may be called during a reset.
  SetAdConsent(consentKept);
  SetLastReward(lastRewardKept);
  SetCoinRewardsToday(coinRewardsKept);
  SetLastWheelSpin(lastWheelSpinKept);
  SetLastWheelSpinUnlocked(lastWheelSpinUnlockedKept);
  SetSpinRewardsUnlocked(spinRewardsKept);
  // Returned last, so the kept values are back in the record even when loading the new one
  // reported an error.
  return fresh;
}

// ---- properties ----

DateTime XMLData::ReadStamp(const std::string& _text) {
  // Text that can't be parsed reads as the minimum date, so callers have a single value to test
  // for never.
  return TimestampText::Parse(_text).value_or(DateTime::MinValue());
}

// Counts per day without a timer: the counter is cleared on the first read after the day of its
// stamp has passed. With a count of 3, a stamp from today returns 3 and one from yesterday returns
// 0. The reference makes the reset stick in the record. A count that is set stays only if its
// stamp is from today, so the two must be updated together.
int XMLData::DailyCounter(int& _counter, const std::string& _stamp) {
  if (ReadStamp(_stamp).Date() != DateTime::Today()) _counter = 0;
  return _counter;
}

float XMLData::MusicVolume() { return Record().music; }
void XMLData::SetMusicVolume(float _value) {
  XMLData& r = Record();
  _value = std::clamp(_value, 0.f, 1.f);
  // The callback gets the clamped value (1.4 arrives as 1) and runs before the value is stored, so
  // a handler that calls MusicVolume still sees the old one. SetSoundVolume works the same way.
  if (OnMusicVolumeSet) OnMusicVolumeSet(_value);
  r.music = _value;
}

float XMLData::SoundVolume() { return Record().sound; }
void XMLData::SetSoundVolume(float _value) {
  XMLData& r = Record();
  _value = std::clamp(_value, 0.f, 1.f);
  if (OnSoundVolumeSet) OnSoundVolumeSet(_value);
  r.sound = _value;
}

bool XMLData::AdConsent() { return Record().adConsent; }
void XMLData::SetAdConsent(bool _value) {
  XMLData& r = Record();
  // Setting the same value again raises no event. On a change the value is stored first, so
  // listeners that call AdConsent see the new one, the reverse of the volume setters.
  if (r.adConsent == _value) return;
  r.adConsent = _value;
  OnAdConsentChanged.Raise(_value);
}

DateTime XMLData::Birthday() { return ReadStamp(Record().birthday); }
void XMLData::SetBirthday(DateTime _value) { Record().birthday = TimestampText::Format(_value); }

int XMLData::Age() {
  DateTime born = Birthday();
  // Returns -1 for a birthday that was never set, so callers must test for it before comparing
  // ages.
  if (born == DateTime::MinValue()) return -1;
  DateTime now = DateTime::Now();
  int age = now.Year() - born.Year();
  // The difference in years is one too high until this year's birthday. Born on 15 June 2010 and
  // asked on 1 March 2024: 14 at first, but the 14th birthday is still ahead, so 13.
  if (now < born.AddYears(age)) --age;
  return age;
}

bool XMLData::OpenedRate() { return Record().openedRate; }
void XMLData::SetOpenedRate(bool _value) { Record().openedRate = _value; }
int XMLData::AutoRate() { return Record().autoRate; }
void XMLData::SetAutoRate(int _value) { Record().autoRate = _value; }
// Returns a constant and not the stored number. The Record call is kept so that this property,
// like the others, loads the file on first access.
int XMLData::Coins() {
  Record();
  return COINS_UNLIMITED;
}
// The value is ignored and the stored coins field stays as loaded; ToXml writes that field back.
void XMLData::SetCoins(int) { Record(); }
int XMLData::LastLooksUnlocked() { return Record().lastLooksUnlocked; }
void XMLData::SetLastLooksUnlocked(int _value) { Record().lastLooksUnlocked = _value; }
int XMLData::LastEventsUnlocked() { return Record().lastEventsUnlocked; }
void XMLData::SetLastEventsUnlocked(int _value) { Record().lastEventsUnlocked = _value; }
DateTime XMLData::LastReward() { return ReadStamp(Record().lastReward); }
void XMLData::SetLastReward(DateTime _value) { Record().lastReward = TimestampText::Format(_value); }
int XMLData::CoinRewardsToday() {
  XMLData& r = Record();
  return DailyCounter(r.coinRewardsToday, r.lastReward);
}
void XMLData::SetCoinRewardsToday(int _value) { Record().coinRewardsToday = _value; }
DateTime XMLData::LastWheelSpin() { return ReadStamp(Record().lastWheelSpin); }
void XMLData::SetLastWheelSpin(DateTime _value) { Record().lastWheelSpin = TimestampText::Format(_value); }
DateTime XMLData::LastWheelSpinUnlocked() { return ReadStamp(Record().lastWheelSpinUnlocked); }
void XMLData::SetLastWheelSpinUnlocked(DateTime _value) {
  Record().lastWheelSpinUnlocked = TimestampText::Format(_value);
}
// Tied to the time of the last unlocked spin, not to LastWheelSpin, so spinning the wheel alone
// doesn't keep this count alive.
int XMLData::SpinRewardsUnlocked() {
  XMLData& r = Record();
  return DailyCounter(r.spinRewardsUnlocked, r.lastWheelSpinUnlocked);
}
void XMLData::SetSpinRewardsUnlocked(int _value) { Record().spinRewardsUnlocked = _value; }
bool XMLData::LSLooksTutorial() { return Record().lsLooksTutorial; }
void XMLData::SetLSLooksTutorial(bool _value) { Record().lsLooksTutorial = _value; }
bool XMLData::LSEventsTutorial() { return Record().lsEventsTutorial; }
void XMLData::SetLSEventsTutorial(bool _value) { Record().lsEventsTutorial = _value; }

// ---- unlock records ----

bool XMLData::IsUnlocked(int _level, const std::string& _category, int _index) {
  // The search doesn't stop at the first entry for the level or category: if a file lists one
  // twice, an unlock in either counts.
  for (const LevelData& level : Record().Levels) {
    if (level.Level != _level) continue;
    for (const LevelData::CategoryUnlocks& category : level.Categories)
      if (category.Name == _category &&
          std::find(category.Unlocks.begin(), category.Unlocks.end(), _index) != category.Unlocks.end())
        return true;
  }
  return false;
}

// Unlocks are stored and locked is simply the absence of an entry, so locking something unknown
// changes nothing, and level and category entries are created only when something is unlocked.
// Unlocking an index that is already listed doesn't add it again.
void XMLData::SetLockStatus(int _level, const std::string& _category, int _index, bool _locked) {
  std::vector<LevelData>& levels = Record().Levels;
  auto level = std::find_if(levels.begin(), levels.end(), [&](const LevelData& _l) { return _l.Level == _level; });
  if (level == levels.end()) {
    if (!_locked) levels.push_back({_level, {{_category, {_index}}}});
    return;
  }
  auto& categories = level->Categories;
  auto category = std::find_if(categories.begin(), categories.end(),
                               [&](const LevelData::CategoryUnlocks& _c) { return _c.Name == _category; });
  if (category == categories.end()) {
    if (!_locked) categories.push_back({_category, {_index}});
    return;
  }
  auto& unlocks = category->Unlocks;
  auto found = std::find(unlocks.begin(), unlocks.end(), _index);
  if (found != unlocks.end() && _locked) unlocks.erase(found);
  if (found == unlocks.end() && !_locked) unlocks.push_back(_index);
}

// ---- XML ----

void XMLData::RepairStamps() {
  std::pair<const char*, std::string*> stamps[] = {{"Birthday", &birthday},
                                                   {"LastReward", &lastReward},
                                                   {"LastWheelSpin", &lastWheelSpin},
                                                   {"LastWheelSpinUnlocked", &lastWheelSpinUnlocked}};
  for (auto& [name, text] : stamps) {
    // Readable text is left exactly as it was loaded, even if it isn't in the form Format would
    // write today.
    if (TimestampText::Parse(*text)) continue;
    // At most 64 characters of the bad text are quoted, so a damaged file can't flood the log.
    engine::Log::Error(std::string("data: timestamp <color=cyan>") + name + "</color> \"" + text->substr(0, 64) +
                       "\" cannot be read; it counts as never");
    *text = MinDateText();
  }
}

void XMLData::RepairProgress() {
  std::pair<const char*, int*> progress[] = {{"LastLooksUnlocked", &lastLooksUnlocked},
                                             {"LastEventsUnlocked", &lastEventsUnlocked}};
  for (auto& [name, value] : progress) {
    // Levels count from 1, so a stored 0 becomes 1 and anything above LAST_LEVEL becomes
    // LAST_LEVEL.
    const int repaired = std::clamp(*value, 1, LAST_LEVEL);
    if (repaired == *value) continue;
    engine::Log::Error(std::string("data: ") + name + " is " + std::to_string(*value) + ", outside 1 to " +
                       std::to_string(LAST_LEVEL) + ": taken as " + std::to_string(repaired));
    *value = repaired;
  }
}

engine::IoResult<XMLData> XMLData::Parse(std::string_view _bytes) {
  DataFile::ReadResult read = DataFile::Decode(_bytes, DataFile::MAX_DOCUMENT_BYTES);
  if (read.What != DataFile::Outcome::Loaded) return read.Error;
  return FromXml(read.Text);
}

engine::IoResult<XMLData> XMLData::FromXml(std::string_view _xml) {
  pugi::xml_document doc;
  engine::IoResult<pugi::xml_node> parsed = XmlValues::Parse(doc, _xml, "XMLData", "save file");
  if (!parsed) return parsed.Error();
  pugi::xml_node root = parsed.Value();

  XMLData d;
  // In the order ToXml writes them.
  const XmlValues::Field fields[] = {
      {"Music", &d.music},
      {"Sound", &d.sound},
      {"AdConsent", &d.adConsent},
      {"Birthday", &d.birthday},
      {"OpenedRate", &d.openedRate},
      {"AutoRate", &d.autoRate},
      {"Coins", &d.coins},
      {"LastLooksUnlocked", &d.lastLooksUnlocked},
      {"LastEventsUnlocked", &d.lastEventsUnlocked},
      {"LastReward", &d.lastReward},
      {"CoinRewardsToday", &d.coinRewardsToday},
      {"LastWheelSpin", &d.lastWheelSpin},
      {"LastWheelSpinUnlocked", &d.lastWheelSpinUnlocked},
      {"SpinRewardsUnlocked", &d.spinRewardsUnlocked},
      {"LSLooksTutorial", &d.lsLooksTutorial},
      {"LSEventsTutorial", &d.lsEventsTutorial},
  };
  XmlValues::ReadAttributes(root, fields, WHAT);
  // Both repairs have to follow ReadAttributes, since they work on the values it filled in.
  d.RepairStamps();
  d.RepairProgress();

  for (pugi::xml_node levelNode : root.child("Levels").children("Level")) {
    // This reference and the one to the category stay valid while they are used, because their
    // vectors grow again only in the next pass of the loop.
    LevelData& level = d.Levels.emplace_back();
    XmlValues::Read(levelNode, "Level", level.Level, WHAT);
    for (pugi::xml_node categoryNode : levelNode.child("Categories").children("Category")) {
      LevelData::CategoryUnlocks& category = level.Categories.emplace_back();
      XmlValues::Read(categoryNode, "Name", category.Name);
      for (pugi::xml_node unlock : categoryNode.child("Unlocks").children("Unlock")) {
        // One bad number costs only that unlock; the rest of the category is still read.
        if (std::optional<int> index = XmlValues::ParseInt(unlock.child_value())) category.Unlocks.push_back(*index);
        else engine::Log::Error("data: an unlock of <color=cyan>" + category.Name + "</color> is not a number; skipped");
      }
    }
  }
  return d;
}

std::string XMLData::ToXml() const {
  // About the size of the text, so it is built without growing: a line per unlock, a few per category.
  size_t reserve = 1024;
  // One level with a category "Hats" holding 3 unlocks reserves 1024 + 96 + 128 + 4 + 108 = 1360
  // bytes.
  for (const LevelData& level : Levels) {
    reserve += 96;
    for (const LevelData::CategoryUnlocks& category : level.Categories)
      reserve += 128 + category.Name.size() + 36 * category.Unlocks.size();
  }
  XmlWriter w("XMLData", reserve);
  // The fields are written directly and not through the properties: Coins would give the constant,
  // and the daily counters could be reset by the mere act of saving.
  w.Attribute("Music", music);
  w.Attribute("Sound", sound);
  w.Attribute("AdConsent", adConsent);
  w.Attribute("Birthday", birthday);
  w.Attribute("OpenedRate", openedRate);
  w.Attribute("AutoRate", autoRate);
  w.Attribute("Coins", coins);
  w.Attribute("LastLooksUnlocked", lastLooksUnlocked);
  w.Attribute("LastEventsUnlocked", lastEventsUnlocked);
  w.Attribute("LastReward", lastReward);
  w.Attribute("CoinRewardsToday", coinRewardsToday);
  w.Attribute("LastWheelSpin", lastWheelSpin);
  w.Attribute("LastWheelSpinUnlocked", lastWheelSpinUnlocked);
  w.Attribute("SpinRewardsUnlocked", spinRewardsUnlocked);
  w.Attribute("LSLooksTutorial", lsLooksTutorial);
  w.Attribute("LSEventsTutorial", lsEventsTutorial);
  w.Open("Levels");
  for (const LevelData& level : Levels) {
    w.Open("Level");
    w.Attribute("Level", level.Level);
    w.Open("Categories");
    for (const LevelData::CategoryUnlocks& category : level.Categories) {
      w.Open("Category");
      w.Attribute("Name", category.Name);
      w.Open("Unlocks");
      // The index is the element's text, not an attribute, which is why FromXml reads it with
      // child_value.
      for (int index : category.Unlocks) w.Element("Unlock", index);
      w.Close();
      w.Close();
    }
    // Closes Categories, then Level; the pair above closed Unlocks and Category. Levels stays open
    // and is left to Finish.
    w.Close();
    w.Close();
  }
  return std::move(w).Finish();
}

}  // namespace game
