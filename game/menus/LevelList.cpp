/*
 * Turns the level XML into a flat vector of entries plus a list of problem lines, and keeps one
 * parsed copy for the game. Parse walks the modes and their levels, leaving out with a problem
 * line each element it can't use, and hands the rest to Add, which settles duplicates through
 * Find. ReportGaps has to run after the last Add, since it judges by the highest level stored.
 * Game puts a cache in front of Parse, keyed on the text asset it was read from.
 */
#include "game/menus/LevelList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/data/XmlLines.h"

namespace game {
namespace {

// A whole decimal number, nothing before or after it.
bool ReadLevel(const char* _text, int& _out) {
  // from_chars takes no leading space or plus sign, and the end check refuses a tail: "12" reads
  // as 12, "12a" stops at the "a" and fails, "" fails. "-1" does pass, so the caller checks the
  // range.
  std::string_view s(_text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), _out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::string At(const std::string& _file, int _line) { return _file + ":" + std::to_string(_line) + ": "; }

}  // namespace

LevelList LevelList::Parse(std::string_view _xml, const std::string& _file) {
  LevelList list;
  XmlLines lines(_xml);
  pugi::xml_document doc;
  // load_buffer parses a copy, so _xml stays as it was and lines can still turn offsets into line
  // numbers. An empty text fails here too.
  pugi::xml_parse_result parsed = doc.load_buffer(_xml.data(), _xml.size());
  if (!parsed) {
    list.Problems.push_back(At(_file, lines.Of(parsed.offset)) + parsed.description() + ": no levels read");
    return list;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Levels") {
    list.Problems.push_back(At(_file, lines.Of(root)) + "expected <Levels>, found <" + root.name() + ">: no levels read");
    return list;
  }
  std::set<GameType> modes;
  for (pugi::xml_node mode : root.children()) {
    // Stray text between elements is a child node as well; it is passed over without a problem
    // line.
    if (mode.type() != pugi::node_element) continue;
    const int modeLine = lines.Of(mode);
    std::optional<GameType> type = ParseGameType(mode.attribute("type").value());
    if (std::string_view(mode.name()) != "Mode" || !type) {
      list.Problems.push_back(At(_file, modeLine) + "expected <Mode type=\"Looks\"> or <Mode type=\"Events\">: skipped");
      continue;
    }
    // A second list of a mode still adds the levels the first lacks.
    if (!modes.insert(*type).second)
      list.Problems.push_back(At(_file, modeLine) + "mode " + std::string(ToString(*type)) + " is listed twice");
    for (pugi::xml_node level : mode.children()) {
      if (level.type() != pugi::node_element) continue;
      LevelEntry e;
      e.Type = *type;
      e.Line = lines.Of(level);
      if (std::string_view(level.name()) != "Level") {
        list.Problems.push_back(At(_file, e.Line) + "expected <Level>, found <" + level.name() + ">: skipped");
        continue;
      }
      const char* number = level.attribute("level").value();
      // A missing attribute reads as "", which ReadLevel refuses, so e.Level is compared only once
      // it holds a whole number.
      if (!ReadLevel(number, e.Level) || e.Level < 1 || e.Level > MAX_LEVEL) {
        list.Problems.push_back(At(_file, e.Line) + "level \"" + number + "\" is not a level number from 1 to " +
                                std::to_string(MAX_LEVEL) + ": skipped");
        continue;
      }
      e.Title = level.attribute("title").value();
      e.Description = level.attribute("description").value();
      e.On = level.attribute("on").value();
      e.Off = level.attribute("off").value();
      list.Add(std::move(e), _file);
    }
  }
  // Done once both modes are in, so a mode split over two lists is judged as a whole.
  list.ReportGaps(_file);
  return list;
}

void LevelList::Add(LevelEntry _entry, const std::string& _file) {
  const std::string name = "level " + std::to_string(_entry.Level) + " of " + std::string(ToString(_entry.Type));
  // first points into Levels, so it must be used before anything is pushed there.
  if (const LevelEntry* first = Find(_entry.Type, _entry.Level)) {
    Problems.push_back(At(_file, _entry.Line) + name + " is listed twice: the entry of line " +
                       std::to_string(first->Line) + " is kept");
    return;
  }
  std::vector<std::string> missing;
  if (_entry.Title.empty()) missing.push_back("a title");
  if (_entry.Description.empty()) missing.push_back("a description");
  if (_entry.On.empty()) missing.push_back("an on picture");
  if (_entry.Off.empty()) missing.push_back("an off picture");
  if (!missing.empty()) {
    std::string what;
    // Joins as prose: two give "a title and an off picture", three "a title, a description and an
    // on picture".
    for (size_t i = 0; i < missing.size(); ++i) what += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    Problems.push_back(At(_file, _entry.Line) + name + " lacks " + what);
  }
  Levels.push_back(std::move(_entry));
}

// Levels are numbered 1, 2, 3...: a number left out is a level the select has no text and pictures for.
void LevelList::ReportGaps(const std::string& _file) {
  for (GameType type : {GameType::Looks, GameType::Events}) {
    // 0 for a mode without levels, so the loop doesn't run and nothing is reported. With 1, 2 and
    // 6 listed, level 3 is not found, to climbs to 5, one line names levels 3 to 5, and the search
    // resumes at 6.
    const int last = LastLevel(type);
    for (int level = 1; level <= last; ++level) {
      if (Find(type, level)) continue;
      int to = level;
      while (to + 1 <= last && !Find(type, to + 1)) ++to;
      std::string which = to == level ? "level " + std::to_string(level) + " of " + std::string(ToString(type)) + " is"
                                      : "levels " + std::to_string(level) + " to " + std::to_string(to) + " of " +
                                            std::string(ToString(type)) + " are";
      Problems.push_back(_file + ": " + which + " missing");
      level = to;
    }
  }
}

// The pointer goes into Levels: it holds only until the vector grows or the list is replaced.
const LevelEntry* LevelList::Find(GameType _type, int _level) const {
  for (const LevelEntry& e : Levels)
    if (e.Type == _type && e.Level == _level) return &e;
  return nullptr;
}

int LevelList::LastLevel(GameType _type) const {
  int last = 0;
  for (const LevelEntry& e : Levels)
    if (e.Type == _type) last = std::max(last, e.Level);
  return last;
}

const LevelList& LevelList::Game() {
  // The asset is held, so the same text is never parsed (nor its problems logged) twice; a content
  // folder read anew hands out a new asset, which is parsed again.
  static std::shared_ptr<engine::TextAsset> source;
  // Each call returns this same object, refilled in place, so an entry pointer must not be kept
  // across a later call.
  static LevelList list;
  static std::string reported;
  std::shared_ptr<engine::TextAsset> text;
  try {
    text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(ADDRESS, engine::AssetType::Text));
  } catch (const std::exception& e) {
    const std::string why = std::string("No level list: ") + e.what();
    // Callers may ask many times while the asset is missing; only a reason that differs from the
    // last one is logged.
    if (why != reported) engine::Log::Error(why);
    reported = why;
    // Forgotten along with the list: if the same asset came back and still matched source, it
    // would not be parsed and the list would stay empty.
    source.reset();
    list = LevelList();
    return list;
  }
  // After a load that worked, the same failure counts as new and is logged again.
  reported.clear();
  if (text != source) {
    source = text;
    list = Parse(text->Text, text->File);
    for (const std::string& p : list.Problems) engine::Log::Error(p);
  }
  return list;
}

}  // namespace game
