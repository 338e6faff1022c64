// The start-up check of the styling content: the built content passes (so the game's reader of item
// entries agrees with the build tools' reader that baked them), and a small content with one thing
// broken at a time gets a fault naming the file and line.
#include "game/styling/StylingCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>

#include "StylingFixture.h"
#include "engine/assets/Assets.h"
#include "game/GameApp.h"
#include "game/styling/Item.h"

using game::Item;
using game::StylingCheck;

namespace {

// Puts each line on its own row for a failure message; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& _lines) {
  std::string out;
  for (const std::string& l : _lines) out += l + "\n";
  return out;
}

// Works on the real build output instead of the fixture's small content, so it registers the
// components and starts and shuts down the assets itself. It needs both the built content and the
// source tree on disk.
TEST(StylingCheckOfTheBuiltContent, PassesWithEveryEntryReadByTheGamesReader) {
  std::string dir = DAZZLE_CONTENT_BUILD_DIR;
  game::GameApp::RegisterAllComponents();
  game::RegisterStylingComponents();
  engine::Assets::Init(dir);
  StylingCheck::Result result = StylingCheck::Run();
  EXPECT_TRUE(result.Ok()) << Joined(result.Faults);
  int files = 0;
  // Counts the source files independently of the catalogue, so an item the build dropped shows up
  // as a difference even when the check finds no fault. The iterator does not enter subfolders.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DAZZLE_SOURCE_DIR) / "content" / "items"))
    files += e.path().extension() == ".xml";
  EXPECT_EQ(result.Entries, files);
  // A few values as content/items/Rochie.xml has them.
  Item::ClearCatalogue();
  const Item& dress = Item::Get("Rochie");
  EXPECT_EQ(dress.tag, "Dressup");
  EXPECT_EQ(dress.ZoomType(), game::ZoomType::Body);
  // Fatal on a mismatch, because the next line indexes into the levels.
  ASSERT_EQ(dress.levels.size(), 7u);
  EXPECT_EQ(dress.levels[0].EventsCount, 18);
  EXPECT_EQ(dress.SheetName(3, 0), "Rochie L3 0");
  std::vector<std::string> excluded;
  for (const Item* e : dress.Exclusives()) excluded.push_back(e->Name());
  // The comparison is of whole vectors, so the order of the names counts as well as the names.
  EXPECT_EQ(excluded, (std::vector<std::string>{"Bluza", "Fusta", "Pantaloni"}));
  ASSERT_EQ(dress.Transparents().size(), 1u);
  EXPECT_EQ(dress.Transparents()[0]->Name(), "Jacheta");
  EXPECT_TRUE(Item::Get("Stele").Stamp());
  EXPECT_EQ(Item::Get("Poseta").ZoomType(), game::ZoomType::HandRight);
  Item::ClearCatalogue();
  engine::Assets::Shutdown();
}

// Holds a small valid content in memory, as a map of paths to texts. The order of use is SetUp(),
// which fills the map, then an edit by Break() or editCatalogue, then Run(), which writes the
// files and checks them. An edit made after Run() has no effect on its result.
class StylingCheckTest : public StylingFixture {
 protected:
  void SetUp() override {
    StylingFixture::SetUp();
    EntryText dress, top;
    dress.Levels = LevelText("Rochie L0 #", 1, 0, 3, 0) + LevelText("Rochie L1 #", 1, 2, 0, 0);
    dress.Extra = "  <exclusives>\n    <Ref address=\"Bluza\"/>\n  </exclusives>\n";
    top.HasDefault = "true";
    top.DefaultName = "Bluza Default";
    // Run() adds a sheet for level 0 of this item and none for level 1, and the content must still
    // pass.
    top.Levels = LevelText("Bluza L0 #", 1, 0, 3, 0) + LevelText("", 0, 2, 0, 0);
    files["items/Rochie.xml"] = dress.Xml();
    files["items/Bluza.xml"] = top.Xml();
    // One row for each level of Rochie, one position for each item: row 0 sends three items to
    // positions 0, 1 and 2, row 1 sends two items to 1 and 0. The layer in the scene below lists
    // three positions, so 2 is the highest valid index.
    files["texts/Particles Rochie.txt"] = "0 1 2\n1 0";
    // Bluza stands on the second line because a fault case expects that line number.
    files["texts/Lock Table 0.txt"] = "Rochie, 100 2\nBluza, ad 1\n";
    files["texts/Transparency Table 0.txt"] = "Bluza, 2 0.3";
    files["scenes/Dressup.xml"] = R"(<Scene>
  <Object name="Managers">
    <LockManager><lockData><Ref address="Lock Table 0"/></lockData></LockManager>
    <TransparencyManager><transparencyData><Ref address="Transparency Table 0"/></transparencyData></TransparencyManager>
  </Object>
  <Object name="Character">
    <Object name="P0"/><Object name="P1"/><Object name="P2"/>
    <Object name="Rochie"><Image/>
      <ItemLayer item="Rochie" particlePostionData="Particles Rochie">
        <particlePositions><Ref path="Character/P0"/><Ref path="Character/P1"/><Ref path="Character/P2"/></particlePositions>
      </ItemLayer>
    </Object>
    <Object name="Bluza"><Image/><ItemLayer item="Bluza"/></Object>
  </Object>
</Scene>
)";
  }
  // Writes the files, catalogues them with their sheets, and runs the check.
  StylingCheck::Result Run() {
    // Writes the texts as they stand now, with whatever Break() changed.
    for (auto& [file, text] : files) Write(file, text);
    AddAsset("Rochie", "Config", "items/Rochie.xml");
    AddAsset("Bluza", "Config", "items/Bluza.xml");
    for (const char* text : {"Particles Rochie", "Lock Table 0", "Transparency Table 0"})
      AddAsset(text, "Text", std::string("texts/") + text + ".txt");
    AddAsset("Dressup", "Scene", "scenes/Dressup.xml");
    AddSheet("Rochie L0 0", ItemSprites(0, 3));
    AddSheet("Rochie L1 0", ItemSprites(1, 2));
    AddSheet("Bluza L0 0", ItemSprites(0, 3));
    AddSheet("Defaults0", {"Bluza Default"});
    // Built in the order On Looks, On Events, Off Looks, Off Events, giving names such as "B On
    // Looks Dressup".
    std::vector<std::string> buttons;
    for (const char* state : {"On", "Off"})
      for (const char* mode : {"Looks", "Events"}) buttons.push_back(std::string("B ") + state + " " + mode + " Dressup");
    // The four buttons are split over two sheets, On in the first and Off in the second, so the
    // check passes only if it looks through both sheets of the atlas.
    AddSheet("Runtime0", {buttons.begin(), buttons.begin() + 2});
    AddSheet("Runtime1", {buttons.begin() + 2, buttons.end()});
    // Must come after the last entry is added, or the text to replace might not be there yet, and
    // before Start().
    if (editCatalogue) editCatalogue(entries);
    Start();
    return StylingCheck::Run();
  }
  // Replaces the first occurrence only, so _from has to be long enough to pick out the right
  // place; an empty _to deletes it. An unknown file throws from at(). The assertion leaves just
  // this function, so the test goes on after a missing text, though it is marked as failed.
  void Break(const std::string& _file, const std::string& _from, const std::string& _to) {
    std::string& text = files.at(_file);
    size_t at = text.find(_from);
    ASSERT_NE(at, std::string::npos) << _from << " is not in " << _file;
    text.replace(at, _from.size(), _to);
  }

  std::map<std::string, std::string> files;
  // Left empty unless a test sets it; Run() calls it with the text of the catalogue's entries.
  std::function<void(std::string&)> editCatalogue;
};

// The baseline for the fault cases: a fault there can be put down to the break only if the
// unbroken content has none. The two entries are Rochie and Bluza; the texts, the scene and the
// sheets are not counted.
TEST_F(StylingCheckTest, TheFixtureContentPasses) {
  StylingCheck::Result result = Run();
  EXPECT_TRUE(result.Ok()) << Joined(result.Faults);
  EXPECT_EQ(result.Entries, 2);
}

// One edit and the fault it must cause. From and To work as in Break(), on the first occurrence.
struct BreakCase {
  const char* What;
  const char* File;  // "catalogue.xml" edits the catalogue's entries
  const char* From;
  const char* To;
  const char* Fault;  // contained in one fault line
};

// GoogleTest finds this by its name and the argument's namespace, and would otherwise print the
// struct as raw bytes.
void PrintTo(const BreakCase& _case, std::ostream* _out) { *_out << _case.What; }

// A class of its own, so that the plain tests of StylingCheckTest run once and without a case.
class StylingCheckFaultTest : public StylingCheckTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(StylingCheckFaultTest, NamesTheFileAndLineOfWhatIsBroken) {
  const BreakCase& c = GetParam();
  // The catalogue is not in the files map, and its entries are added only inside Run(), so this
  // edit is stored and carried out there.
  if (std::string(c.File) == "catalogue.xml") {
    std::string from = c.From, to = c.To;
    editCatalogue = [from, to](std::string& _entries) {
      size_t at = _entries.find(from);
      ASSERT_NE(at, std::string::npos);
      _entries.replace(at, from.size(), to);
    };
  } else {
    Break(c.File, c.From, c.To);
  }
  StylingCheck::Result result = Run();
  bool found = false;
  // One matching fault is enough, since a single break may lead to further faults.
  for (const std::string& f : result.Faults) found = found || f.find(c.Fault) != std::string::npos;
  EXPECT_TRUE(found) << "expected a fault containing:\n  " << c.Fault << "\nfaults:\n" << Joined(result.Faults);
}

// Line numbers and counts in the expected faults follow from the fixture's texts. In the patterns,
// $ stands for the level and # for the item's number from 1, so "$-#" first gives '0-1' on level
// 0; "C ! % @" becomes 'C Off Looks Dressup'. Several faults are cut short, as the test looks for
// a part of the line.
const BreakCase BREAK_CASES[] = {
    {"a sheet the bake lacks", "items/Rochie.xml", "Rochie L1 #", "Rochie X1 #",
     "items/Rochie.xml:5: level 1 names sheet 'Rochie X1 0', which the content lacks"},
    {"a sheet without its alpha texture", "catalogue.xml", "address=\"Rochie L0 0A\"", "address=\"Rochie L0 0B\"",
     "items/Rochie.xml:4: sheet 'Rochie L0 0' has no alpha texture 'Rochie L0 0A' in the content"},
    {"an item pattern that names no sprite", "items/Rochie.xml", "itemPattern=\"$_#\"", "itemPattern=\"$-#\"",
     "items/Rochie.xml:4: itemPattern \"$-#\" names sprite '0-1', which is in no sheet of level 0 (2 more of its 3 items"},
    {"a thumbnail pattern that names no sprite", "items/Bluza.xml", "thumbnailPattern=\"T $ #\"", "thumbnailPattern=\"T#\"",
     "items/Bluza.xml:4: thumbnailPattern \"T#\" names sprite 'T1', which is in no sheet of level 0"},
    {"a default look missing from its sheet", "items/Bluza.xml", "defaultName=\"Bluza Default\"", "defaultName=\"Bluza Plain\"",
     "items/Bluza.xml:1: defaultName 'Bluza Plain' is not in sheet 'Defaults0'"},
    {"a button missing from the runtime sheets", "items/Rochie.xml", "buttonPattern=\"B ! % @\"", "buttonPattern=\"C ! % @\"",
     "items/Rochie.xml:1: buttonPattern \"C ! % @\" names sprite 'C Off Looks Dressup', which is in no sheet of the atlas Runtime"},
    {"an unknown zoom type", "items/Bluza.xml", "zoomType=\"Body\"", "zoomType=\"Torso\"",
     "items/Bluza.xml:1: field 'zoomType' of Item is 'Torso', expected one of None, Body"},
    {"an exclusive that is no entry", "items/Rochie.xml", "<Ref address=\"Bluza\"/>", "<Ref address=\"Particles Rochie\"/>",
     "items/Rochie.xml:8: exclusives names 'Particles Rochie', which is no item catalogue entry"},
    {"a lock table naming an unknown category", "texts/Lock Table 0.txt", "Bluza, ad 1", "Blouse, ad 1",
     "texts/Lock Table 0.txt:2: lock table \"Lock Table 0\" names \"Blouse\", which is no item catalogue entry"},
    {"a transparency table naming an unknown category", "texts/Transparency Table 0.txt", "Bluza,", "Blouse,",
     "texts/Transparency Table 0.txt:1: transparency table \"Transparency Table 0\" names \"Blouse\""},
    {"a particle table token that is not a number", "texts/Particles Rochie.txt", "1 0", "1 o",
     "texts/Particles Rochie.txt: particle table \"Particles Rochie\", row 1 (line 2): token \"o\" is not a number (named by "
     "the ItemLayer at "},
    {"a particle row with fewer positions than items", "texts/Particles Rochie.txt", "0 1 2", "0 1",
     "particle table \"Particles Rochie\", row 0: 2 positions for 3 items"},
    {"a particle table with fewer rows than levels", "texts/Particles Rochie.txt", "\n1 0", "",
     "particle table \"Particles Rochie\" has 1 rows for the 2 levels of Rochie"},
    {"a particle position the layer does not have", "texts/Particles Rochie.txt", "0 1 2", "0 1 5",
     "particle table \"Particles Rochie\", row 0: item 3 goes to position 5, but the layer has 3"},
    {"an item layer naming what is no entry", "scenes/Dressup.xml", "item=\"Bluza\"", "item=\"Lock Table 0\"",
     "scenes/Dressup.xml:13: ItemLayer names 'Lock Table 0', which is no item catalogue entry"},
};

// Each case is named after what it breaks ("a sheet the bake lacks": ASheetTheBakeLacks).
std::string CaseName(const ::testing::TestParamInfo<BreakCase>& _info) {
  // GoogleTest wants parameter names that are unique and free of spaces and punctuation. Two cases
  // whose What differs only in those would therefore clash.
  std::string name;
  bool upper = true;
  for (const char* p = _info.param.What; *p; ++p) {
    // The character is dropped and the next letter or digit starts a new word. The cast keeps a
    // negative char from being undefined behaviour in isalnum and toupper.
    if (!std::isalnum(static_cast<unsigned char>(*p))) {
      upper = true;
      continue;
    }
    name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
    upper = false;
  }
  return name;
}

// The prefix and the case name give full names such as
// Broken/StylingCheckFaultTest.NamesTheFileAndLineOfWhatIsBroken/ASheetTheBakeLacks, which can be
// used to run one case.
INSTANTIATE_TEST_SUITE_P(Broken, StylingCheckFaultTest, ::testing::ValuesIn(BREAK_CASES), CaseName);

// Bluza is also named by Rochie's exclusives, the lock table, the transparency table and an
// ItemLayer in the scene. None of these may add a fault of its own when the entry itself cannot be
// read.
TEST_F(StylingCheckTest, AnEntryThatDoesNotReadIsReportedOnceAndNotAgainByWhatNamesIt) {
  Break("items/Bluza.xml", "stamp=\"false\"", "");
  StylingCheck::Result result = Run();
  // Fatal unless there is exactly one fault, since the next line reads the first.
  ASSERT_EQ(result.Faults.size(), 1u) << Joined(result.Faults);
  EXPECT_NE(result.Faults[0].find("items/Bluza.xml:1: missing attribute stamp"), std::string::npos) << result.Faults[0];
}

}  // namespace
