/*
 * Holds XmlWriter to an exact text form, first through small hand-written cases, then by comparing
 * ToXml of XMLData and XMLAlbum with a pugixml document built from the same record. RandomRecords
 * fills records with edge values and arbitrary bytes, ReferenceText turns one into a pugixml tree,
 * and Saved renders that tree to a string. A field added to either record has to be added to its
 * ToXml, its ReferenceText and the generator together, in the same position in the file.
 */
#include "game/data/XmlWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"
#include "game/data/XmlValues.h"

using namespace game;

namespace {

// ---- the form, case by case ----

struct FormCase {
  const char* What;
  // Receives a writer whose root R is already open and may leave elements open, since the test
  // itself calls Finish.
  void (*Write)(XmlWriter&);
  const char* Text;  // after the declaration line
};

// Control characters are written as decimal references of at least two digits, so a tab, number 9,
// comes out as 09 and a newline as 10. A NUL ends the value, cutting ab, NUL, cd to ab.
const FormCase FORM_CASES[] = {
    {"an empty root", [](XmlWriter&) {}, "<R />\n"},
    {"attributes of every kind, in order",
     [](XmlWriter& _w) {
       // In overload resolution a string literal converts to bool ahead of std::string, so this
       // also pins that the call writes text and not true.
       _w.Attribute("S", "text");
       _w.Attribute("I", -42);
       // Written as 0.1, the short form that restores the float, not the digits it has once
       // widened to double.
       _w.Attribute("F", 0.1f);
       _w.Attribute("B", true);
       _w.Attribute("N", NAN);
     },
     "<R S=\"text\" I=\"-42\" F=\"0.1\" B=\"true\" N=\"NaN\" />\n"},
    {"nesting, empty children and number elements",
     [](XmlWriter& _w) {
       // A stays open until the Close after N; Element closes its own tag and so needs no Close.
       _w.Open("A");
       _w.Attribute("K", 1);
       _w.Open("Empty");
       _w.Close();
       _w.Element("N", 7);
       _w.Close();
       _w.Open("B");
       _w.Close();
     },
     "<R>\n  <A K=\"1\">\n    <Empty />\n    <N>7</N>\n  </A>\n  <B />\n</R>\n"},
    {"what is left open is closed by Finish",
     [](XmlWriter& _w) {
       _w.Open("A");
       _w.Open("B");
       // INT_MIN is the int whose magnitude does not fit in an int, so negating it before printing
       // would overflow.
       _w.Element("C", INT_MIN);
     },
     "<R>\n  <A>\n    <B>\n      <C>-2147483648</C>\n    </B>\n  </A>\n</R>\n"},
    {"escapes: & < \" and control characters; > ' and UTF-8 as they are",
     [](XmlWriter& _w) { _w.Attribute("V", "a&b<c>d\"e'f\tg\nh\x01\x1f" "\xc3\xa9"); },
     "<R V=\"a&amp;b&lt;c>d&quot;e'f&#09;g&#10;h&#01;&#31;\xc3\xa9\" />\n"},
    {"a value ends at a NUL", [](XmlWriter& _w) { _w.Attribute("V", std::string("ab\0cd", 5)); }, "<R V=\"ab\" />\n"},
};

TEST(XmlWriter, WritesTheDeclarationIndentationAndEscapesOfTheDocuments) {
  for (const FormCase& c : FORM_CASES) {
    XmlWriter w("R");
    c.Write(w);
    EXPECT_EQ(std::move(w).Finish(), std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + c.Text) << c.What;
  }
}

// ---- the same bytes as the files earlier versions wrote ----
//
// Earlier versions built a pugixml document from the record and saved it with pugixml's default
// formatting; players' files are in that form. The references below do exactly that, and random
// records (any byte in the texts, any number) must come out identical.

class StringWriter : public pugi::xml_writer {
 public:
  std::string Text;
  // pugixml may hand over a long document in several pieces, so each is appended.
  void write(const void* _data, size_t _size) override { Text.append(static_cast<const char*>(_data), _size); }
};

std::string Saved(const pugi::xml_document& _doc) {
  StringWriter writer;
  _doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return writer.Text;
}

pugi::xml_node NewDocument(pugi::xml_document& _doc, const char* _root) {
  // Added by hand because the declaration pugixml would supply itself carries no encoding
  // attribute.
  pugi::xml_node decl = _doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  return _doc.append_child(_root);
}

std::string ReferenceText(const XMLData& _d) {
  pugi::xml_document doc;
  pugi::xml_node root = NewDocument(doc, "XMLData");
  // Floats go through FormatFloat because pugixml's own conversion prints up to nine significant
  // digits, turning 0.1f into 0.100000001.
  root.append_attribute("Music") = XmlValues::FormatFloat(_d.music).c_str();
  root.append_attribute("Sound") = XmlValues::FormatFloat(_d.sound).c_str();
  root.append_attribute("AdConsent") = XmlValues::FormatBool(_d.adConsent);
  // c_str ends the text at the first NUL, the same cut XmlWriter makes.
  root.append_attribute("Birthday") = _d.birthday.c_str();
  root.append_attribute("OpenedRate") = XmlValues::FormatBool(_d.openedRate);
  root.append_attribute("AutoRate") = _d.autoRate;
  root.append_attribute("Coins") = _d.coins;
  root.append_attribute("LastLooksUnlocked") = _d.lastLooksUnlocked;
  root.append_attribute("LastEventsUnlocked") = _d.lastEventsUnlocked;
  root.append_attribute("LastReward") = _d.lastReward.c_str();
  root.append_attribute("CoinRewardsToday") = _d.coinRewardsToday;
  root.append_attribute("LastWheelSpin") = _d.lastWheelSpin.c_str();
  root.append_attribute("LastWheelSpinUnlocked") = _d.lastWheelSpinUnlocked.c_str();
  root.append_attribute("SpinRewardsUnlocked") = _d.spinRewardsUnlocked;
  root.append_attribute("LSLooksTutorial") = XmlValues::FormatBool(_d.lsLooksTutorial);
  root.append_attribute("LSEventsTutorial") = XmlValues::FormatBool(_d.lsEventsTutorial);
  pugi::xml_node levels = root.append_child("Levels");
  for (const XMLData::LevelData& level : _d.Levels) {
    pugi::xml_node levelNode = levels.append_child("Level");
    levelNode.append_attribute("Level") = level.Level;
    pugi::xml_node categories = levelNode.append_child("Categories");
    for (const XMLData::LevelData::CategoryUnlocks& category : level.Categories) {
      pugi::xml_node categoryNode = categories.append_child("Category");
      categoryNode.append_attribute("Name") = category.Name.c_str();
      pugi::xml_node unlocks = categoryNode.append_child("Unlocks");
      for (int index : category.Unlocks) unlocks.append_child("Unlock").text() = index;
    }
  }
  return Saved(doc);
}

std::string ReferenceText(const XMLAlbum& _album) {
  pugi::xml_document doc;
  pugi::xml_node photos = NewDocument(doc, "XMLAlbum").append_child("Photos");
  for (const auto& photo : _album.Photos) {
    pugi::xml_node node = photos.append_child("Photo");
    node.append_attribute("Name") = photo->Name.c_str();
    node.append_attribute("Type") = std::string(ToString(photo->Type)).c_str();
    node.append_attribute("Lights") = photo->Lights;
    node.append_attribute("Filter") = photo->Filter;
    pugi::xml_node stamps = node.append_child("Stamps");
    for (const auto& stamp : photo->Stamps) {
      pugi::xml_node s = stamps.append_child("Stamp");
      s.append_attribute("Category") = stamp.Category.c_str();
      s.append_attribute("Index") = stamp.Index;
      s.append_attribute("X") = XmlValues::FormatFloat(stamp.X).c_str();
      s.append_attribute("Y") = XmlValues::FormatFloat(stamp.Y).c_str();
      s.append_attribute("Scale") = XmlValues::FormatFloat(stamp.Scale).c_str();
      s.append_attribute("Rotation") = XmlValues::FormatFloat(stamp.Rotation).c_str();
    }
  }
  return Saved(doc);
}

class RandomRecords {
 public:
  explicit RandomRecords(unsigned _seed) : random(_seed) {}

  // Any byte, NUL included, with the characters that need escaping made common.
  std::string Text() {
    static const char SPECIAL[] = "&<>\"'\t\n\r";
    std::string s(Below(12), ' ');
    // One character in three comes from the list, whose terminating NUL the -1 leaves out; the
    // rest are any of the 256 byte values.
    for (char& c : s) c = Below(3) == 0 ? SPECIAL[Below(sizeof SPECIAL - 1)] : static_cast<char>(Below(256));
    return s;
  }
  int Int() {
    const int EDGES[] = {0, -1, 1, INT_MIN, INT_MAX};
    // The edge values come up one time in four; otherwise 32 random bits become an int, negative
    // for the upper half of the range.
    return Below(4) == 0 ? EDGES[Below(5)] : static_cast<int>(random());
  }
  float Float() {
    const float EDGES[] = {0.f, -0.f, NAN, INFINITY, -INFINITY, 1e-45f, 3.4e38f, 0.1f};
    if (Below(4) == 0) return EDGES[Below(8)];
    // Any 32-bit pattern is a float of some kind, so this covers tiny, huge and NaN values that a
    // uniform range would rarely give. memcpy copies the bits without breaking the aliasing rules.
    uint32_t bits = static_cast<uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  bool Bool() { return Below(2) == 1; }
  size_t Below(size_t _n) { return static_cast<size_t>(random() % _n); }

  XMLData Data() {
    XMLData d;
    d.music = Float();
    d.sound = Float();
    d.adConsent = Bool();
    d.birthday = Text();
    d.openedRate = Bool();
    d.autoRate = Int();
    d.coins = Int();
    // Not kept to 1 to 6: ToXml must write the number as it stands, and the range is dealt with on
    // reading.
    d.lastLooksUnlocked = Int();
    d.lastEventsUnlocked = Int();
    d.lastReward = Text();
    d.coinRewardsToday = Int();
    d.lastWheelSpin = Text();
    d.lastWheelSpinUnlocked = Text();
    d.spinRewardsUnlocked = Int();
    d.lsLooksTutorial = Bool();
    d.lsEventsTutorial = Bool();
    for (size_t l = Below(4); l > 0; --l) {
      XMLData::LevelData level{Int(), {}};
      for (size_t c = Below(4); c > 0; --c) {
        XMLData::LevelData::CategoryUnlocks category{Text(), {}};
        for (size_t u = Below(5); u > 0; --u) category.Unlocks.push_back(Int());
        level.Categories.push_back(std::move(category));
      }
      d.Levels.push_back(std::move(level));
    }
    return d;
  }

  XMLAlbum Album() {
    XMLAlbum album;
    for (size_t p = Below(4); p > 0; --p) {
      auto photo = std::make_shared<XMLAlbum::PhotoData>();
      photo->Name = Text();
      photo->Type = Bool() ? GameType::Events : GameType::Looks;
      photo->Lights = Int();
      photo->Filter = Int();
      // Elements of a braced list are evaluated from left to right, so the random draws for a
      // stamp keep a fixed order.
      for (size_t s = Below(4); s > 0; --s) photo->Stamps.push_back({Text(), Int(), Float(), Float(), Float(), Float()});
      album.Photos.push_back(std::move(photo));
    }
    return album;
  }

 private:
  std::mt19937 random;
};

TEST(XmlWriter, TheSaveFileIsWrittenByteForByteAsPugixmlWroteIt) {
  EXPECT_EQ(XMLData().ToXml(), ReferenceText(XMLData())) << "a new record";
  RandomRecords records(20240615);
  for (int i = 0; i < 300; ++i) {
    XMLData d = records.Data();
    // Stops at the first difference; the fixed seed makes the same record number fail again.
    ASSERT_EQ(d.ToXml(), ReferenceText(d)) << "record " << i;
  }
}

TEST(XmlWriter, TheAlbumIsWrittenByteForByteAsPugixmlWroteIt) {
  // A random album is empty one time in four, so this line covers that case regardless of the
  // seed.
  EXPECT_EQ(XMLAlbum().ToXml(), ReferenceText(XMLAlbum())) << "an empty album";
  RandomRecords records(7);
  for (int i = 0; i < 300; ++i) {
    XMLAlbum album = records.Album();
    ASSERT_EQ(album.ToXml(), ReferenceText(album)) << "album " << i;
  }
}

}  // namespace
