/*
 * Checks how attributes are read, first with small elements handed to XmlValues::ReadAttributes,
 * then with 400 random save documents. Each random document is read twice, by XMLData::FromXml and
 * by a reference that looks attributes up by name in a parsed pugixml tree. The two records are
 * compared through ToXml and the two logs by their number of unreadable-value lines. The generator
 * has a fixed seed, so a failing document comes up again on the next run.
 */
#include "game/data/XmlValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/XMLData.h"

using namespace game;

namespace {

// ---- one walk over the attributes ----

struct Record {
  // The starting values double as markers: a field that ReadAttributes leaves alone still shows
  // none or -1.
  std::string Name = "none";
  int Index = -1;
  float X = -1;
  bool On = false;
};

struct AttributesCase {
  const char* What;
  const char* Element;
  Record Expected;
  int BadValues;  // lines logged
};

// The first occurrence of a name decides even when it is unreadable: with Index x and then 9 the
// field stays at -1 and one line is logged. An int does not accept 1.5, nor a bool yes.
const AttributesCase ATTRIBUTES_CASES[] = {
    {"in the written order", R"(<S Name="a" Index="2" X="0.5" On="true"/>)", {"a", 2, 0.5f, true}, 0},
    {"in any other order", R"(<S On="1" X="-3" Index="7" Name="b"/>)", {"b", 7, -3, true}, 0},
    {"some missing", R"(<S X="4"/>)", {"none", -1, 4, false}, 0},
    {"unknown ones between", R"(<S Extra="1" Name="c" Other="2" Index="3"/>)", {"c", 3, -1, false}, 0},
    {"the first of two wins", R"(<S Index="1" Name="d" Index="9"/>)", {"d", 1, -1, false}, 0},
    {"a bad first of two keeps the default", R"(<S Index="x" Index="9"/>)", {"none", -1, -1, false}, 1},
    {"bad values cost only themselves", R"(<S Name="e" Index="1.5" X="wide" On="yes"/>)", {"e", -1, -1, false}, 3},
    {"escapes are read", R"(<S Name="&amp;&lt;&quot;&#10;"/>)", {"&<\"\n", -1, -1, false}, 0},
};

TEST(XmlValues, ReadAttributesTakesEachFieldFromItsFirstOccurrenceInAnyOrder) {
  for (const AttributesCase& c : ATTRIBUTES_CASES) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.Element)) << c.What;
    Record r;
    // Each entry points into r, and the type of the pointer selects how the text is parsed, so r
    // has to outlive the call.
    const XmlValues::Field fields[] = {{"Name", &r.Name}, {"Index", &r.Index}, {"X", &r.X}, {"On", &r.On}};
    engine::LogCapture log;
    XmlValues::ReadAttributes(doc.first_child(), fields, "test");
    EXPECT_EQ(r.Name, c.Expected.Name) << c.What;
    EXPECT_EQ(r.Index, c.Expected.Index) << c.What;
    EXPECT_EQ(r.X, c.Expected.X) << c.What;
    EXPECT_EQ(r.On, c.Expected.On) << c.What;
    EXPECT_EQ(log.Count("has the unreadable value"), c.BadValues) << c.What;
  }
}

// ---- the save file reads as it always did ----
//
// Earlier versions looked every attribute up by name in a pugixml document parsed with the default
// options. The reference below does that; documents with shuffled, repeated, unknown and unreadable
// attributes and odd unlock texts must give the same record and the same log.

XMLData ReferenceRecord(pugi::xml_node _root) {
  XMLData d;
  XmlValues::Read(_root, "Music", d.music, "data");
  XmlValues::Read(_root, "Sound", d.sound, "data");
  XmlValues::Read(_root, "AdConsent", d.adConsent, "data");
  // Timestamps stay plain text in the record, so unlike the numbers they cannot be unreadable at
  // this stage and the call takes no log name.
  XmlValues::Read(_root, "Birthday", d.birthday);
  XmlValues::Read(_root, "OpenedRate", d.openedRate, "data");
  XmlValues::Read(_root, "AutoRate", d.autoRate, "data");
  XmlValues::Read(_root, "Coins", d.coins, "data");
  XmlValues::Read(_root, "LastLooksUnlocked", d.lastLooksUnlocked, "data");
  XmlValues::Read(_root, "LastEventsUnlocked", d.lastEventsUnlocked, "data");
  // Progress is read into the levels there are.
  d.lastLooksUnlocked = std::clamp(d.lastLooksUnlocked, 1, XMLData::LAST_LEVEL);
  d.lastEventsUnlocked = std::clamp(d.lastEventsUnlocked, 1, XMLData::LAST_LEVEL);
  XmlValues::Read(_root, "LastReward", d.lastReward);
  XmlValues::Read(_root, "CoinRewardsToday", d.coinRewardsToday, "data");
  XmlValues::Read(_root, "LastWheelSpin", d.lastWheelSpin);
  XmlValues::Read(_root, "LastWheelSpinUnlocked", d.lastWheelSpinUnlocked);
  XmlValues::Read(_root, "SpinRewardsUnlocked", d.spinRewardsUnlocked, "data");
  XmlValues::Read(_root, "LSLooksTutorial", d.lsLooksTutorial, "data");
  XmlValues::Read(_root, "LSEventsTutorial", d.lsEventsTutorial, "data");
  // A missing Levels element gives a null node in pugixml, whose children are an empty range, so
  // no check is needed.
  for (pugi::xml_node levelNode : _root.child("Levels").children("Level")) {
    XMLData::LevelData level;
    XmlValues::Read(levelNode, "Level", level.Level, "data");
    for (pugi::xml_node categoryNode : levelNode.child("Categories").children("Category")) {
      XMLData::LevelData::CategoryUnlocks category;
      XmlValues::Read(categoryNode, "Name", category.Name);
      // child_value gives the first text or CDATA child, so 10 followed by a b element reads as
      // 10. An index that does not parse is left out without a log line, which FromXml must match
      // for the counts to agree.
      for (pugi::xml_node unlock : categoryNode.child("Unlocks").children("Unlock"))
        if (std::optional<int> index = XmlValues::ParseInt(unlock.child_value())) category.Unlocks.push_back(*index);
      level.Categories.push_back(std::move(category));
    }
    d.Levels.push_back(std::move(level));
  }
  return d;
}

class RandomDocuments {
 public:
  explicit RandomDocuments(unsigned _seed) : random(_seed) {}

  std::string Document() {
    // The save file's own names (the timestamps aside, which have their own tests), one it ignores, and
    // the name of a child element used as an attribute.
    static const char* const NAMES[] = {"Music", "Sound", "AdConsent", "OpenedRate", "AutoRate", "Coins",
                                        "LastLooksUnlocked", "LastEventsUnlocked", "CoinRewardsToday",
                                        "SpinRewardsUnlocked", "LSLooksTutorial", "LSEventsTutorial", "Extra", "Levels"};
    std::vector<std::string> attributes;
    for (const char* name : NAMES) {
      // A name is left out one time in four and, when kept, written twice one time in five, which
      // pugixml accepts although XML forbids it.
      if (Below(4) == 0) continue;
      for (size_t n = Below(5) == 0 ? 2 : 1; n > 0; --n) attributes.push_back(std::string(name) + "=\"" + Value() + "\"");
    }
    std::shuffle(attributes.begin(), attributes.end(), random);
    std::string text = "<XMLData";
    for (const std::string& a : attributes) text += " " + a;
    text += "><Levels>";
    for (size_t l = Below(3); l > 0; --l) {
      text += "<Level Level=\"" + Value() + "\"><Categories>";
      for (size_t c = Below(3); c > 0; --c) {
        // Three possible names for up to two categories, so repeated names in one level can occur.
        text += "<Category Name=\"c" + std::to_string(Below(3)) + "\"><Unlocks>";
        for (size_t u = Below(5); u > 0; --u) text += "<Unlock>" + UnlockText() + "</Unlock>";
        text += Below(4) == 0 ? "<Other>1</Other>" : "";
        text += "</Unlocks></Category>";
      }
      text += "</Categories></Level>";
    }
    return text + "</Levels></XMLData>";
  }

 private:
  // Drawn without regard to the attribute it goes to, so true can land on a number and 0.25 on a
  // whole number.
  std::string Value() {
    static const char* const VALUES[] = {"1", "-7", "+3", " 4 ", "0.25", "1e3", "true", "false", "0", "x", "", "NaN", "INF"};
    return VALUES[Below(std::size(VALUES))];
  }
  std::string UnlockText() {
    static const char* const TEXTS[] = {"5", " 6 ", "+7", "x", "", "<![CDATA[8]]>", "<!--c-->9", "10<b/>", "<b/>11", "2147483648"};
    return TEXTS[Below(std::size(TEXTS))];
  }
  // _n must not be 0, as the remainder would be undefined.
  size_t Below(size_t _n) { return static_cast<size_t>(random() % _n); }

  std::mt19937 random;
};

TEST(XmlValues, TheSaveFileReadsIntoTheSameRecordAsBefore) {
  RandomDocuments documents(31);
  for (int i = 0; i < 400; ++i) {
    std::string text = documents.Document();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << text;
    int referenceLines = 0;
    XMLData reference;
    {
      // The inner scope ends this capture before the next one begins, so each counts the lines of
      // its own reader.
      engine::LogCapture log;
      reference = ReferenceRecord(doc.document_element());
      referenceLines = log.Count("has the unreadable value");
    }
    engine::LogCapture log;
    engine::IoResult<XMLData> read = XMLData::FromXml(text);
    ASSERT_TRUE(read) << text;
    // Comparing text also settles NaN, which is unequal to itself as a float but matches in
    // written form.
    EXPECT_EQ(read.Value().ToXml(), reference.ToXml()) << text;
    EXPECT_EQ(log.Count("has the unreadable value"), referenceLines) << text;
  }
}

}  // namespace
