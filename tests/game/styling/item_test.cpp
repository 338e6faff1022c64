// Item catalogue entries: reading every field (and refusing what the build tools refuse, with file and
// line), sprite names from the wildcards, item counts per mode and scene, loading a level's sheets and
// the sprites the entry puts on images.
#include "game/styling/Item.h"

#include <gtest/gtest.h>

#include "StylingFixture.h"
#include "engine/core/Log.h"

using engine::Vector2;
using game::GameSceneType;
using game::GameType;
using game::Item;

namespace {

// Adds nothing to the fixture; the separate type gives these tests their own suite name and serves
// as the base for ItemSpritesTest further down.
class ItemTest : public StylingFixture {};

// The file path and the name are fixed, so every refusal raised through this helper should begin
// with "items/Test.xml:" and a line number. No asset has to be registered, because the text is
// handed straight to Item::Parse.
std::unique_ptr<Item> ParseText(const std::string& _text) { return Item::Parse(_text, "items/Test.xml", "Test"); }

// ---- reading ----

TEST_F(ItemTest, ReadsEveryFieldWithTheLinesOfItsElements) {
  EntryText e;
  e.Tag = "Makeup";
  e.HasDefault = "true";
  e.DefaultName = "Test Default";
  e.ItemPattern = "Test $ #";
  e.ThumbnailPattern = "Test $ # Thumb";
  e.ButtonPattern = "Test ! % @";
  e.ZoomType = "HandLeft";
  // The numbers after the pattern are the sheet, Looks, Events and album counts, in that order. An
  // empty pattern leaves the SheetPattern attribute out altogether, which is different from
  // writing it empty; the parser refuses the latter.
  e.Levels = LevelText("Test L0 #", 2, 0, 18, 5) + LevelText("", 0, 6, 0, 0);
  e.Extra = "  <exclusives><Ref address=\"Other\"/></exclusives>\n  <transparents>\n    <Ref address=\"Other\"/>\n"
            "    <Ref address=\"Third\"/>\n  </transparents>\n";
  auto item = ParseText(e.Xml());
  EXPECT_EQ(item->Name(), "Test");
  EXPECT_EQ(item->File, "items/Test.xml");
  EXPECT_EQ(item->Line, 1);
  EXPECT_EQ(item->tag, "Makeup");
  EXPECT_TRUE(item->hasDefault);
  EXPECT_EQ(item->defaultName, "Test Default");
  // Joining the five wildcards checks them in one go: index, level, type, scene, status. Each has
  // a different character, so two fields read into each other's place would change the string.
  EXPECT_EQ(item->indexWildcard + item->levelWildcard + item->typeWildcard + item->sceneWildcard + item->statusWildcard, "#$%@!");
  EXPECT_EQ(item->itemPattern, "Test $ #");
  EXPECT_EQ(item->thumbnailPattern, "Test $ # Thumb");
  EXPECT_EQ(item->buttonPattern, "Test ! % @");
  EXPECT_EQ(item->ZoomType(), game::ZoomType::HandLeft);
  EXPECT_FALSE(item->Stamp());
  ASSERT_EQ(item->levels.size(), 2u);
  const Item::Level& first = item->levels[0];
  EXPECT_EQ(first.SheetPattern, "Test L0 #");
  EXPECT_EQ(first.SheetCount, 2);
  EXPECT_EQ(first.EventsCount, 18);
  EXPECT_EQ(first.AlbumCount, 5);
  EXPECT_EQ(first.Line, 4);
  EXPECT_FALSE(item->levels[1].HasSheets()) << "no SheetPattern: no sheets";
  EXPECT_EQ(item->levels[1].LooksCount, 6);
  EXPECT_EQ(item->levels[1].Line, 5);
  ASSERT_EQ(item->exclusives.size(), 1u);
  EXPECT_EQ(item->exclusives[0].Address, "Other");
  ASSERT_EQ(item->transparents.size(), 2u);
  EXPECT_EQ(item->transparents[1].Address, "Third");
  // The two Level lines are 4 and 5, the closing levels tag is 6, exclusives is 7 and transparents
  // opens on 8, so its two references stand on 9 and 10.
  EXPECT_EQ(item->TransparentsLines, (std::vector<int>{9, 10}));
}

TEST_F(ItemTest, AnEntryTheBuildToolsRefuseIsRefusedWithFileAndLine) {
  struct Case {
    const char* What;
    // Receives an entry that would parse and spoils one thing in it, so the refusal can be traced
    // to that change alone.
    std::function<void(EntryText&)> Break;
    int Line;
    const char* Message;
  };
  const std::string level = LevelText("Test L0 #", 1, 0, 18, 0);
  const Case cases[] = {
      {"an unknown zoom type", [](EntryText& _e) { _e.ZoomType = "Torso"; }, 1,
       "field 'zoomType' of Item is 'Torso', expected one of None, Body, Head, Legs, Feet, HandRight, HandLeft"},
      {"a tag the level select does not release", [](EntryText& _e) { _e.Tag = "Shoes"; }, 1,
       "tag must be Makeup, Dressup or Album, not \"Shoes\""},
      {"a default without a name", [](EntryText& _e) { _e.HasDefault = "true"; }, 1, "hasDefault is true but defaultName is empty"},
      {"a flag that is not true or false", [](EntryText& _e) { _e.Stamp = "yes"; }, 1, "field 'stamp' of Item is 'yes'"},
      {"no levels", [](EntryText& _e) { _e.Levels = ""; }, 3, "<levels> needs at least the entry for Events and the album"},
      {"a level without a count",
       [](EntryText& _e) { _e.Levels = "    <Level SheetCount=\"1\" LooksCount=\"1\" EventsCount=\"2\"/>\n"; }, 4,
       "missing attribute AlbumCount"},
      {"a negative count", [](EntryText& _e) { _e.Levels = LevelText("Test L0 #", 1, -1, 18, 0); }, 4,
       "LooksCount must be a whole number of at least 0, not \"-1\""},
      {"a count that is not a number",
       [](EntryText& _e) { _e.Levels = "    <Level SheetCount=\"one\" LooksCount=\"0\" EventsCount=\"0\" AlbumCount=\"0\"/>\n"; }, 4,
       "field 'SheetCount' of Item.levels is 'one', expected a whole number"},
      {"an empty sheet pattern", [](EntryText& _e) { _e.Levels = LevelText("", 1, 0, 18, 0).replace(10, 0, " SheetPattern=\"\""); },
       4, "SheetPattern is empty; leave it out for a level without sheets"},
      {"another element among the levels",
       [](EntryText& _e) { _e.Levels = "    <Lvl SheetCount=\"1\" LooksCount=\"0\" EventsCount=\"0\" AlbumCount=\"0\"/>\n"; }, 4,
       "expected <Level .../> inside <levels>"},
      {"an exclusive that is not a reference", [](EntryText& _e) { _e.Extra = "  <exclusives><Item address=\"Bluza\"/></exclusives>\n"; },
       6, "expected <Ref address=\"...\"/>"},
      {"an unknown attribute", [](EntryText& _e) { _e.ButtonPattern += "\" colour=\"red"; }, 1, "unknown field 'colour' on Item"},
      {"an unknown element", [](EntryText& _e) { _e.Extra = "  <stamps/>\n"; }, 6, "unknown field 'stamps' on Item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EntryText e;
    // The good level has to be set before Break runs, since several cases replace Levels and would
    // otherwise have their change overwritten.
    e.Levels = level;
    c.Break(e);
    try {
      ParseText(e.Xml());
      // Reached when ParseText returns without throwing. ADD_FAILURE does not end the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& ex) {
      // A substring search lets a case give just the start of a long message. The line number is
      // enclosed by colons, so an expected 1 cannot match a reported 11.
      EXPECT_NE(std::string(ex.what()).find("items/Test.xml:" + std::to_string(c.Line) + ": " + c.Message), std::string::npos)
          << ex.what();
    }
  }
}

TEST_F(ItemTest, AnEntryLeavingOutAnAttributeIsRefusedRatherThanReadAsADefault) {
  const char* text = R"(<Item tag="Dressup" hasDefault="false" defaultName="" indexWildcard="#" levelWildcard="$"
      typeWildcard="%" sceneWildcard="@" itemPattern="$_#" thumbnailPattern="T $ #" buttonPattern="B ! % @"
      zoomType="Body" stamp="false"><levels><Level SheetCount="0" LooksCount="0" EventsCount="0" AlbumCount="0"/></levels></Item>)";
  // EXPECT_THROW checks just the exception's type, so the inner try compares the message first and
  // then passes the exception on.
  EXPECT_THROW(
      {
        try {
          ParseText(text);
        } catch (const engine::ContentError& e) {
          EXPECT_STREQ(e.what(), "items/Test.xml:1: missing attribute statusWildcard");
          // Without the rethrow the exception would end here and EXPECT_THROW would report that
          // nothing was thrown.
          throw;
        }
      },
      engine::ContentError);
}

TEST_F(ItemTest, GetReadsAnEntryOnceAndRefusesWhatIsNoEntry) {
  EntryText e;
  e.Levels = LevelText("Test L0 #", 1, 0, 18, 0);
  AddItem("Test", e.Xml());
  AddText("Some Text", "1 2 3");
  Start();
  const Item& first = Item::Get("Test");
  // Compares addresses, not contents: a second Get has to return the very same object, which is
  // what lets other tests compare entries by pointer.
  EXPECT_EQ(&Item::Get("Test"), &first) << "one entry per category";
  // Two different failures with the same exception type: here the asset exists but its text is no
  // entry, while "Nowhere" was never added at all.
  EXPECT_THROW(Item::Get("Some Text"), engine::ContentError);
  EXPECT_THROW(Item::Get("Nowhere"), engine::ContentError);
}

TEST_F(ItemTest, ExclusivesAndTransparentsAreTheEntriesTheyName) {
  EntryText dress, top, skirt;
  // An entry needs at least one level to parse, so all three share a minimal one. The test is
  // about references and never looks at the counts.
  dress.Levels = top.Levels = skirt.Levels = LevelText("S #", 1, 0, 18, 0);
  dress.Extra = "<exclusives><Ref address=\"Top\"/><Ref address=\"Skirt\"/></exclusives><transparents><Ref address=\"Top\"/></transparents>\n";
  top.Extra = "<exclusives><Ref address=\"Dress\"/></exclusives>\n";  // entries may name each other
  AddItem("Dress", dress.Xml());
  AddItem("Top", top.Xml());
  AddItem("Skirt", skirt.Xml());
  AddText("Not An Entry", "");
  // Copied after dress is complete, so it brings valid levels along; its Extra is then replaced by
  // one good reference and one that names a plain text.
  EntryText broken = dress;
  broken.Extra = "<exclusives><Ref address=\"Top\"/><Ref address=\"Not An Entry\"/></exclusives>\n";
  AddItem("Broken", broken.Xml());
  Start();
  const Item& d = Item::Get("Dress");
  ASSERT_EQ(d.Exclusives().size(), 2u);
  // The parsed list holds addresses as text, whereas Exclusives() gives pointers to the entries
  // themselves, in the order the XML names them.
  EXPECT_EQ(d.Exclusives()[0], &Item::Get("Top"));
  EXPECT_EQ(d.Exclusives()[1], &Item::Get("Skirt"));
  ASSERT_EQ(d.Transparents().size(), 1u);
  EXPECT_EQ(Item::Get("Top").Exclusives().front(), &d);
  // The capture starts before Broken is fetched and its references are looked up, so the message
  // is caught at whichever of the two steps it is logged.
  engine::LogCapture log;
  ASSERT_EQ(Item::Get("Broken").Exclusives().size(), 1u) << "what is no entry is left out";
  EXPECT_TRUE(log.Contains("Broken lists the exclusive Not An Entry, which is left out"));
}

// ---- names ----

TEST_F(ItemTest, WildcardsAreReplacedEverywhereLevelFirstThenIndex) {
  struct Case {
    GameType Type;
    int Level;
    GameSceneType Scene;
    const char* LevelWildcard;
    const char* IndexWildcard;
    const char* Pattern;
    int Index;
    const char* Sprite;
  };
  // Looks scenes put the session's level into the name, while Events and the album use 0 whatever
  // the level: Events at level 6 still gives "0_12". In the last row, putting the index in first
  // would turn "#L/#" into "12L/12", and the level would have nowhere left to go.
  const Case cases[] = {
      {GameType::Looks, 3, GameSceneType::Dressup, "$", "#", "$_#", 12, "3_12"},
      {GameType::Events, 3, GameSceneType::Dressup, "$", "#", "$_#", 12, "0_12"},
      {GameType::Events, 6, GameSceneType::Makeup, "$", "#", "$_#", 12, "0_12"},
      {GameType::Looks, 3, GameSceneType::Album, "$", "#", "$_#", 12, "0_12"},
      {GameType::Looks, 2, GameSceneType::Makeup, "$", "#", "#-$-#-$", 5, "5-2-5-2"},
      // The level goes in first: replacing the index first would eat the level wildcard's "#".
      {GameType::Looks, 3, GameSceneType::Makeup, "#L", "#", "#L/#", 12, "3/12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pattern + std::string(" at level ") + std::to_string(c.Level));
    SetSession(c.Type, c.Level, c.Scene);
    // The wildcards and patterns are set directly on a bare Item, since building a name needs no
    // XML, no sheets and no loaded atlas.
    Item item;
    item.levelWildcard = c.LevelWildcard;
    item.indexWildcard = c.IndexWildcard;
    item.itemPattern = c.Pattern;
    item.thumbnailPattern = std::string(c.Pattern) + " Thumb";
    // SheetLevel() takes no argument and works from the session, so SetSession has to come first
    // in each pass. The expected thumbnail is the same name with " Thumb" added, which shows that
    // both patterns go through the same replacement.
    EXPECT_EQ(item.ItemSprite(Item::SheetLevel(), c.Index), c.Sprite);
    EXPECT_EQ(item.ThumbnailSprite(Item::SheetLevel(), c.Index), std::string(c.Sprite) + " Thumb");
  }
}

TEST_F(ItemTest, ButtonNamesCarryTheStatusTheModeAndTheScene) {
  struct Case {
    bool On;
    GameType Type;
    GameSceneType Scene;
    const char* Sprite;
  };
  const Case cases[] = {
      {true, GameType::Events, GameSceneType::Dressup, "Btn_On_Events_Dressup"},
      {false, GameType::Looks, GameSceneType::Makeup, "Btn_Off_Looks_Makeup"},
      {true, GameType::Looks, GameSceneType::Album, "Btn_On_Looks_Album"},
      {false, GameType::Events, GameSceneType::EndScreen, "Btn_Off_Events_EndScreen"},
  };
  // One Item serves all the cases because mode, scene and status are passed to ButtonSprite as
  // arguments; the session plays no part here.
  Item item;
  item.statusWildcard = "!";
  item.typeWildcard = "%";
  item.sceneWildcard = "@";
  item.buttonPattern = "Btn_!_%_@";
  for (const Case& c : cases) EXPECT_EQ(item.ButtonSprite(c.On, c.Type, c.Scene), c.Sprite);
}

TEST_F(ItemTest, EachSheetOfALevelIsRequestedWithItsAlphaTexture) {
  Item item;
  item.indexWildcard = "#";
  item.levels = {Item::Level{"Sheet #", 2, 0, 18, 0}, Item::Level{"", 0, 6, 0, 0}};
  // Sheets are numbered from 0, unlike items, which start at 1. A SheetCount of 2 therefore asks
  // for "Sheet 0" and "Sheet 1", each paired with the same name plus "A" for its alpha texture.
  auto requests = item.LoadRequests(0);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Name, "Sheet 0");
  EXPECT_EQ(requests[0].AlphaName, "Sheet 0A");
  EXPECT_EQ(requests[1].Name, "Sheet 1");
  EXPECT_EQ(requests[1].AlphaName, "Sheet 1A");
  EXPECT_TRUE(item.LoadRequests(1).empty()) << "a level without sheets";
  EXPECT_TRUE(item.LoadRequests(2).empty()) << "a level beyond the entries";
}

// ---- counts ----

Item Counted() {
  // Entry 0 holds the counts for Events (18) and the album (8); entries 1 and 2 belong to Looks
  // levels 1 and 2. The nonzero counts all differ, so reading the wrong entry or the wrong column
  // gives a number no case expects.
  Item item;
  item.SetName("Rochie");
  item.levels = {Item::Level{"R0", 1, 0, 18, 8}, Item::Level{"R1", 1, 6, 0, 0}, Item::Level{"R2", 1, 7, 0, 0}};
  return item;
}

TEST_F(ItemTest, ItemCountFollowsTheModeAndTheScene) {
  struct Case {
    GameType Type;
    int Level;
    GameSceneType Scene;
    int Count;
  };
  // Events level 4 would be past the three entries if the level were used as the index; 18 shows
  // that entry 0 is read instead.
  const Case cases[] = {
      {GameType::Looks, 1, GameSceneType::Makeup, 6},
      {GameType::Looks, 2, GameSceneType::Dressup, 7},
      {GameType::Events, 4, GameSceneType::Dressup, 18},
      {GameType::Looks, 2, GameSceneType::Album, 8},  // the album reads entry 0 whatever level is left over
      {GameType::Events, 1, GameSceneType::Album, 8},
  };
  Item item = Counted();
  // One capture spans every case, so the final check also proves that an ordinary count logs
  // nothing.
  engine::LogCapture log;
  for (const Case& c : cases) {
    SetSession(c.Type, c.Level, c.Scene);
    EXPECT_EQ(item.ItemCount(), c.Count) << int(c.Type) << " level " << c.Level << " scene " << int(c.Scene);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ItemTest, ALevelWithoutAnEntryIsLoggedNamingTheEntryAndTheLevelAndOffersNothing) {
  struct Case {
    GameType Type;
    int Level;
    GameSceneType Scene;
    bool NoLevels;
    const char* Logged;
  };
  // With three entries the valid indexes are 0 to 2, so level 3 is the first one past the end, 40
  // lies far beyond and -1 tests the lower bound. The last two cases empty the list, because
  // Events and the album read entry 0, which Counted() always provides.
  const Case cases[] = {
      {GameType::Looks, 3, GameSceneType::Makeup, false, "Rochie has no levels entry 3 for Looks level 3 (it has 3)"},
      {GameType::Looks, 40, GameSceneType::Dressup, false, "Rochie has no levels entry 40 for Looks level 40"},
      {GameType::Looks, -1, GameSceneType::Dressup, false, "Rochie has no levels entry -1 for Looks level -1"},
      {GameType::Events, 1, GameSceneType::Dressup, true, "Rochie has no levels entry 0 for Events (it has 0)"},
      {GameType::Looks, 1, GameSceneType::Album, true, "Rochie has no levels entry 0 for the album"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Logged);
    Item item = Counted();
    if (c.NoLevels) item.levels.clear();
    SetSession(c.Type, c.Level, c.Scene);
    // A fresh capture for each case keeps the count at exactly one message per ItemCount call,
    // without lines left from the previous case.
    engine::LogCapture log;
    EXPECT_EQ(item.ItemCount(), 0);
    EXPECT_EQ(log.Count(c.Logged), 1);
  }
}

TEST_F(ItemTest, AModeOtherThanLooksOrEventsSaysSomethingWentWrong) {
  Item item = Counted();
  // The cast makes a mode value that is neither Looks nor Events. The scene is Dressup on purpose:
  // the album is counted from entry 0 without regard to the mode.
  SetSession(GameType(7), 1, GameSceneType::Dressup);
  engine::LogCapture log;
  EXPECT_EQ(item.ItemCount(), 0);
  EXPECT_EQ(log.Count("Something went wrong"), 1);
}

// ---- loading and showing ----

class ItemSpritesTest : public ItemTest {
 protected:
  // The order matters: entries and sheets are added first, then the start, and only then can
  // atlases be loaded. Defaults and Runtime are loaded here for every test, while the atlas of the
  // entry itself is left to the tests that call Load.
  void SetUp() override {
    ItemTest::SetUp();
    EntryText e;
    e.HasDefault = "true";
    e.DefaultName = "Test Default";
    // Three different situations: entry 0 has two sheets for four Events items, entry 1 has Looks
    // items but no sheets, and entry 2 has one sheet for three Looks items.
    e.Levels = LevelText("Test L0 #", 2, 0, 4, 0) + LevelText("", 0, 3, 0, 0) + LevelText("Test L2 #", 1, 3, 0, 0);
    AddItem("Test", e.Xml());
    EntryText plain = e;
    plain.HasDefault = "false";
    plain.DefaultName = "";
    AddItem("Plain", plain.Xml());
    // Events items 1 and 2 on the first sheet, 3 and 4 on the second.
    std::vector<std::string> sprites = ItemSprites(0, 4);
    // Each item takes two names, its own sprite and its thumbnail, so the first four of the eight
    // names make up items 1 and 2.
    AddSheet("Test L0 0", {sprites.begin(), sprites.begin() + 4});
    AddSheet("Test L0 1", {sprites.begin() + 4, sprites.end()});
    AddSheet("Test L2 0", ItemSprites(2, 3));
    AddSheet("Defaults0", {"Test Default"});
    AddSheet("Runtime0", {"B On Events Dressup", "B Off Events Dressup"});
    StartWithSprites();
    LoadAtlas("Defaults", {{"Defaults0", "Defaults0A"}});
    LoadAtlas("Runtime", {{"Runtime0", "Runtime0A"}});
  }
  // Runs the load to its end and returns its answer. A load that fails is reported as a test
  // failure of its own, so a plain false means there was nothing to load. Result() is read last,
  // after the task is known to be done and not failed.
  bool Load(const Item& _item) {
    auto t = _item.Load();
    Finish(t);
    EXPECT_FALSE(t.IsFailed());
    return t.IsDone() && !t.IsFailed() && t.Result();
  }
};

TEST_F(ItemSpritesTest, LoadRegistersTheLevelsSheetsUnderTheEntrysNameAndTag) {
  // Events at level 2 has to use entry 0. Entry 2 has a single sheet, so finding two sheets in the
  // atlas shows that the level number was not used.
  SetSession(GameType::Events, 2, GameSceneType::Dressup);
  const Item& item = Item::Get("Test");
  EXPECT_TRUE(Load(item));
  const game::Atlas* atlas = game::SpriteManager::GetAtlas("Test");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->Tag, "Dressup");
  ASSERT_EQ(atlas->Sheets.size(), 2u);
  EXPECT_EQ(atlas->Sheets[0].first, "Test L0 0");
  EXPECT_EQ(atlas->Sheets[1].first, "Test L0 1");
  EXPECT_NE(atlas->Sheets[1].second->Alpha, nullptr) << "the alpha texture came with it";
}

TEST_F(ItemSpritesTest, LoadIsFalseAndLoadsNothingForALevelWithoutSheets) {
  const Item& item = Item::Get("Test");
  // Level 1 has an entry without sheets, level 3 is the first past the end and 9 is well past it;
  // all three must answer false without failing.
  for (int level : {1, 3, 9}) {
    SetSession(GameType::Looks, level, GameSceneType::Dressup);
    EXPECT_FALSE(Load(item)) << "level " << level;
  }
  EXPECT_FALSE(game::SpriteManager::HasAtlas("Test"));
}

TEST_F(ItemSpritesTest, SetItemShowsTheItemTheDefaultLookOrNothing) {
  SetSession(GameType::Events, 1, GameSceneType::Dressup);
  const Item& item = Item::Get("Test");
  const Item& plain = Item::Get("Plain");
  // Loads just Test's atlas. Plain is asked for index 0 alone, which stands for the default look,
  // so it needs no sheets of its own.
  ASSERT_TRUE(Load(item));
  engine::Image* image = MakeImage();
  item.SetItem(image, 3);
  EXPECT_EQ(SpriteOf(image), "0_3") << "from the atlas's second sheet";
  // Item 3 lies on the second sheet, so the material must carry that sheet's alpha; the first
  // sheet's alpha would cut the sprite with the wrong mask.
  EXPECT_EQ(image->GetMaterial()->GetTexture(engine::Material::ALPHA_TEX), game::SpriteManager::GetSheet("Test L0 1")->Alpha);
  EXPECT_TRUE(image->Owner()->ActiveSelf());
  item.SetItem(image, 0);
  EXPECT_EQ(SpriteOf(image), "Test Default");
  EXPECT_TRUE(image->Owner()->ActiveSelf());
  plain.SetItem(image, 0);
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_FALSE(image->Owner()->ActiveSelf()) << "nothing to show: the object is hidden";
  // Shows an item after the object was hidden, which checks that SetItem switches it on again as
  // well as off.
  item.SetItem(image, 2);
  EXPECT_TRUE(image->Owner()->ActiveSelf());
  engine::LogCapture log;
  // The entry has four Events items, so 9 has no sprite. The image keeps item 2 from the call
  // before, and the miss is logged.
  item.SetItem(image, 9);
  EXPECT_EQ(SpriteOf(image), "0_2") << "a sprite that is not found leaves the image as it was";
  EXPECT_TRUE(log.Contains("0_9 not found in atlas Test"));
}

TEST_F(ItemSpritesTest, ThumbnailsTakeTheSpritesPlacementOrTheOneGiven) {
  SetSession(GameType::Looks, 2, GameSceneType::Dressup);
  const Item& item = Item::Get("Test");
  ASSERT_TRUE(Load(item));
  engine::Image* image = MakeImage();
  item.SetThumbnail(image, 2);
  EXPECT_EQ(SpriteOf(image), "T 2 2");
  // With no placement given, the rectangle takes the sprite's own size.
  EXPECT_EQ(image->Transform()->SizeDelta(), image->GetSprite()->Size());
  // The arguments are pivot, size and position. All six numbers differ, so a mix-up between them
  // would show in the checks below.
  item.SetThumbnail(image, 1, Vector2{0.25f, 1}, Vector2{120, 90}, Vector2{5, -7});
  EXPECT_EQ(SpriteOf(image), "T 2 1");
  EXPECT_EQ(image->Transform()->Pivot(), (Vector2{0.25f, 1}));
  EXPECT_EQ(image->Transform()->SizeDelta(), (Vector2{120, 90}));
  EXPECT_EQ(image->Transform()->AnchoredPosition(), (Vector2{5, -7}));
  EXPECT_TRUE(image->Owner()->ActiveSelf());
}

TEST_F(ItemSpritesTest, ButtonsShowTheStateForTheSessionsModeAndScene) {
  SetSession(GameType::Events, 3, GameSceneType::Dressup);
  const Item& item = Item::Get("Test");
  // No Load is needed: the button sprites come from the Runtime atlas that SetUp has loaded, not
  // from the entry's own sheets.
  engine::Image* image = MakeImage();
  item.SetButton(image, true);
  EXPECT_EQ(SpriteOf(image), "B On Events Dressup");
  item.SetButton(image, false);
  EXPECT_EQ(SpriteOf(image), "B Off Events Dressup");
}

TEST_F(ItemSpritesTest, AnImageWithoutASpriteStaysHiddenWhenTheAtlasIsMissing) {
  SetSession(GameType::Events, 1, GameSceneType::Dressup);
  const Item& item = Item::Get("Test");  // its atlas is not loaded
  engine::Image* image = MakeImage();
  // The sprite cannot be found and the image has none from before, so the object ends up hidden.
  // An image that already shows something keeps it instead, as the SetItem test checks.
  item.SetThumbnail(image, 1);
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_FALSE(image->Owner()->ActiveSelf());
}

}  // namespace
