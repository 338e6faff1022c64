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

// Index: the record in memory · load and save · properties · unlock records · XML

namespace game {

using engine::IoErrorCode;
using engine::IoStatus;

namespace {

const char* const WHAT = "data";

DataStore<XMLData>& Store() {
  static DataStore<XMLData> store({XMLData::FILE_NAME, "save file", DataFile::MAX_DOCUMENT_BYTES});
  return store;
}

std::string MinDateText() { return TimestampText::Format(DateTime::MinValue()); }

}  // namespace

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

IoStatus XMLData::Reset() {
  DateTime birthdayKept = Birthday();
  bool consentKept = AdConsent();
  DateTime lastRewardKept = LastReward();
  int coinRewardsKept = CoinRewardsToday();
  DateTime lastWheelSpinKept = LastWheelSpin();
  DateTime lastWheelSpinUnlockedKept = LastWheelSpinUnlocked();
  int spinRewardsKept = SpinRewardsUnlocked();
  // A file that could not be read is not deleted either.
  if (IoStatus writable = Store().Writable(); !writable) return writable;
  if (IoStatus deleted = engine::File::Delete(Path()); !deleted) return deleted;
  Store().Unload();
  IoStatus fresh = Store().EnsureLoaded();  // finds no file: a new record, saved
  SetBirthday(birthdayKept);
  SetAdConsent(consentKept);
  SetLastReward(lastRewardKept);
  SetCoinRewardsToday(coinRewardsKept);
  SetLastWheelSpin(lastWheelSpinKept);
  SetLastWheelSpinUnlocked(lastWheelSpinUnlockedKept);
  SetSpinRewardsUnlocked(spinRewardsKept);
  return fresh;
}

// ---- properties ----

DateTime XMLData::ReadStamp(const std::string& _text) {
  return TimestampText::Parse(_text).value_or(DateTime::MinValue());
}

int XMLData::DailyCounter(int& _counter, const std::string& _stamp) {
  if (ReadStamp(_stamp).Date() != DateTime::Today()) _counter = 0;
  return _counter;
}

float XMLData::MusicVolume() { return Record().music; }
void XMLData::SetMusicVolume(float _value) {
  XMLData& r = Record();
  _value = std::clamp(_value, 0.f, 1.f);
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
  if (r.adConsent == _value) return;
  r.adConsent = _value;
  OnAdConsentChanged.Raise(_value);
}

DateTime XMLData::Birthday() { return ReadStamp(Record().birthday); }
void XMLData::SetBirthday(DateTime _value) { Record().birthday = TimestampText::Format(_value); }

int XMLData::Age() {
  DateTime born = Birthday();
  if (born == DateTime::MinValue()) return -1;
  DateTime now = DateTime::Now();
  int age = now.Year() - born.Year();
  if (now < born.AddYears(age)) --age;
  return age;
}

bool XMLData::OpenedRate() { return Record().openedRate; }
void XMLData::SetOpenedRate(bool _value) { Record().openedRate = _value; }
int XMLData::AutoRate() { return Record().autoRate; }
void XMLData::SetAutoRate(int _value) { Record().autoRate = _value; }
int XMLData::Coins() {
  Record();
  return COINS_UNLIMITED;
}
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
  for (const LevelData& level : Record().Levels) {
    if (level.Level != _level) continue;
    for (const LevelData::CategoryUnlocks& category : level.Categories)
      if (category.Name == _category &&
          std::find(category.Unlocks.begin(), category.Unlocks.end(), _index) != category.Unlocks.end())
        return true;
  }
  return false;
}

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
    if (TimestampText::Parse(*text)) continue;
    engine::Log::Error(std::string("data: timestamp <color=cyan>") + name + "</color> \"" + text->substr(0, 64) +
                       "\" cannot be read; it counts as never");
    *text = MinDateText();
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
  XmlValues::Read(root, "Music", d.music, WHAT);
  XmlValues::Read(root, "Sound", d.sound, WHAT);
  XmlValues::Read(root, "AdConsent", d.adConsent, WHAT);
  XmlValues::Read(root, "Birthday", d.birthday);
  XmlValues::Read(root, "OpenedRate", d.openedRate, WHAT);
  XmlValues::Read(root, "AutoRate", d.autoRate, WHAT);
  XmlValues::Read(root, "Coins", d.coins, WHAT);
  XmlValues::Read(root, "LastLooksUnlocked", d.lastLooksUnlocked, WHAT);
  XmlValues::Read(root, "LastEventsUnlocked", d.lastEventsUnlocked, WHAT);
  XmlValues::Read(root, "LastReward", d.lastReward);
  XmlValues::Read(root, "CoinRewardsToday", d.coinRewardsToday, WHAT);
  XmlValues::Read(root, "LastWheelSpin", d.lastWheelSpin);
  XmlValues::Read(root, "LastWheelSpinUnlocked", d.lastWheelSpinUnlocked);
  XmlValues::Read(root, "SpinRewardsUnlocked", d.spinRewardsUnlocked, WHAT);
  XmlValues::Read(root, "LSLooksTutorial", d.lsLooksTutorial, WHAT);
  XmlValues::Read(root, "LSEventsTutorial", d.lsEventsTutorial, WHAT);
  d.RepairStamps();

  for (pugi::xml_node levelNode : root.child("Levels").children("Level")) {
    LevelData level;
    XmlValues::Read(levelNode, "Level", level.Level, WHAT);
    for (pugi::xml_node categoryNode : levelNode.child("Categories").children("Category")) {
      LevelData::CategoryUnlocks category;
      XmlValues::Read(categoryNode, "Name", category.Name);
      for (pugi::xml_node unlock : categoryNode.child("Unlocks").children("Unlock")) {
        if (std::optional<int> index = XmlValues::ParseInt(unlock.child_value())) category.Unlocks.push_back(*index);
        else engine::Log::Error("data: an unlock of <color=cyan>" + category.Name + "</color> is not a number; skipped");
      }
      level.Categories.push_back(std::move(category));
    }
    d.Levels.push_back(std::move(level));
  }
  return d;
}

std::string XMLData::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = XmlValues::NewDocument(doc, "XMLData");
  root.append_attribute("Music") = XmlValues::FormatFloat(music).c_str();
  root.append_attribute("Sound") = XmlValues::FormatFloat(sound).c_str();
  root.append_attribute("AdConsent") = XmlValues::FormatBool(adConsent);
  root.append_attribute("Birthday") = birthday.c_str();
  root.append_attribute("OpenedRate") = XmlValues::FormatBool(openedRate);
  root.append_attribute("AutoRate") = autoRate;
  root.append_attribute("Coins") = coins;
  root.append_attribute("LastLooksUnlocked") = lastLooksUnlocked;
  root.append_attribute("LastEventsUnlocked") = lastEventsUnlocked;
  root.append_attribute("LastReward") = lastReward.c_str();
  root.append_attribute("CoinRewardsToday") = coinRewardsToday;
  root.append_attribute("LastWheelSpin") = lastWheelSpin.c_str();
  root.append_attribute("LastWheelSpinUnlocked") = lastWheelSpinUnlocked.c_str();
  root.append_attribute("SpinRewardsUnlocked") = spinRewardsUnlocked;
  root.append_attribute("LSLooksTutorial") = XmlValues::FormatBool(lsLooksTutorial);
  root.append_attribute("LSEventsTutorial") = XmlValues::FormatBool(lsEventsTutorial);
  pugi::xml_node levels = root.append_child("Levels");
  for (const LevelData& level : Levels) {
    pugi::xml_node levelNode = levels.append_child("Level");
    levelNode.append_attribute("Level") = level.Level;
    pugi::xml_node categories = levelNode.append_child("Categories");
    for (const LevelData::CategoryUnlocks& category : level.Categories) {
      pugi::xml_node categoryNode = categories.append_child("Category");
      categoryNode.append_attribute("Name") = category.Name.c_str();
      pugi::xml_node unlocks = categoryNode.append_child("Unlocks");
      for (int index : category.Unlocks) unlocks.append_child("Unlock").text() = index;
    }
  }
  return XmlValues::ToText(doc);
}

}  // namespace game
