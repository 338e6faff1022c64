/*
 * Loads atlases made of generated sprite sheets through SpriteManager, puts their sprites on
 * images and follows the sheets until they are freed. Two counts are watched throughout: the
 * manager's own RefCount on a sheet, one for each atlas using it, and the reference count of
 * engine::Assets on the files behind it. SetUp builds the sheets, catalogue and manager that the
 * tests share. Loads are tasks that finish over later frames, so tests that care about overlap
 * start several, or destroy the manager, before calling Finish.
 */
#include "game/assets/SpriteManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/io/Texture.h"

using engine::GameObject;
using game::LoadRequest;
using game::SpriteManager;

namespace {

class SpriteManagerTest : public GameFixture {
 protected:
  // The catalogue entries must be complete before Start, and the manager component is added after
  // it. Z0 and Z0A are never registered, so tests can use them as missing assets.
  void SetUp() override {
    GameFixture::SetUp();
    // Two sheets of 64 x 64: "A0" holds "Star" and "Both"; "B0" holds "Moon" and "Both".
    MakeSheet("A0", {{"Star", 0, 0, 20, 10, 5, 2}, {"Both", 20, 0, 10, 10, 5, 5}});
    MakeSheet("B0", {{"Moon", 0, 0, 30, 30, 15, 15}, {"Both", 30, 0, 12, 12, 6, 6}});
    MakeSheet("C0", {{"Sun", 0, 0, 16, 16, 8, 8}});
    MakeAlpha("A0A");
    // Catalogued, but its image does not decode.
    Write("Bad0.png", "not a picture");
    Write("Bad0.sprites.xml", "<Sprites texture=\"Bad0.png\" width=\"64\" height=\"64\"/>");
    entries += "<Asset address=\"Bad0\" type=\"Sprites\" file=\"Bad0.png\" sprites=\"Bad0.sprites.xml\"/>\n";
    Start();
    GameObject::Create("Managers")->AddComponent<SpriteManager>();
  }
  // One sprite of a sheet: its rectangle and its pivot, both in pixels. The pivot is measured from
  // the sprite's own corner, not the sheet's.
  struct S {
    const char* Name;
    int X, Y, W, H, Px, Py;
  };
  // Each sheet gets the same kind of blank 64 x 64 picture, so sheets differ only in the sprite
  // list written beside it. Names go into the XML unescaped and must not contain quotes or angle
  // brackets.
  void MakeSheet(const std::string& _name, std::vector<S> _sprites) {
    auto tex = engine::Texture::Create(64, 64, engine::TextureFormat::RGB24).Value();
    auto png = tex.EncodeToPNG().Value();
    Write(_name + ".png", std::string(png.begin(), png.end()));
    std::string d = "<Sprites texture=\"" + _name + ".png\" width=\"64\" height=\"64\">\n";
    for (auto& s : _sprites)
      d += "<Sprite name=\"" + std::string(s.Name) + "\" x=\"" + std::to_string(s.X) + "\" y=\"" + std::to_string(s.Y) +
           "\" w=\"" + std::to_string(s.W) + "\" h=\"" + std::to_string(s.H) + "\" pivotX=\"" + std::to_string(s.Px) +
           "\" pivotY=\"" + std::to_string(s.Py) + "\"/>\n";
    Write(_name + ".sprites.xml", d + "</Sprites>");
    entries += "<Asset address=\"" + _name + "\" type=\"Sprites\" file=\"" + _name + ".png\" sprites=\"" + _name +
               ".sprites.xml\"/>\n";
  }
  // An alpha sheet is a catalogue asset of its own with its own address, which is why the tests
  // check its reference count apart from the colour sheet's.
  void MakeAlpha(const std::string& _name) {
    auto tex = engine::Texture::Create(64, 64, engine::TextureFormat::RGB24).Value();
    auto png = tex.EncodeToPNG().Value();
    Write(_name + ".png", std::string(png.begin(), png.end()));
    AddAsset(_name, "Texture", _name + ".png");
  }
  // A failed ASSERT in here leaves only this helper; the calling test carries on with its next
  // line.
  void Load(const std::string& _atlas, const std::string& _tag, std::vector<LoadRequest> _requests) {
    auto t = SpriteManager::LoadAtlas(_atlas, _tag, std::move(_requests));
    Finish(t);
    ASSERT_FALSE(t.IsFailed());
  }
  // Each image gets its own copy of the split-alpha material. With the shared one, the alpha
  // texture set for one image would show up in the others, and the check for an untouched material
  // would mean nothing.
  engine::Image* MakeImage() {
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    image->SetMaterial(std::make_shared<engine::Material>(*engine::Material::SplitAlpha()));
    return image;
  }
};

TEST_F(SpriteManagerTest, SharedSheetIsLoadedOnceCountedAndFreedWithTheLastAtlas) {
  engine::LogCapture log;
  Load("First", "Makeup", {{"A0", "A0A"}, {"B0", ""}});
  Load("Second", "Dressup", {{"B0", ""}});
  EXPECT_EQ(log.Count("Loaded sheet B0"), 1) << "fetched once";
  EXPECT_EQ(SpriteManager::GetSheet("B0")->RefCount, 2);
  // Second is already registered, so the whole request is dropped, its sheet list as well as its
  // tag. A0 therefore keeps the single count from First and is freed with it below, while B0 goes
  // from 2 to 1 and stays.
  Load("Second", "Other", {{"A0", "A0A"}});
  EXPECT_EQ(SpriteManager::GetAtlas("Second")->Tag, "Dressup") << "a registered atlas is not loaded again";
  SpriteManager::ReleaseAtlas("First");
  EXPECT_FALSE(log.Contains("Released sheet B0"));
  EXPECT_TRUE(log.Contains("Released sheet A0"));
  EXPECT_FALSE(engine::Assets::IsLoaded("A0A"));
  EXPECT_TRUE(engine::Assets::IsLoaded("B0"));
  SpriteManager::ReleaseAtlas("Second");
  EXPECT_TRUE(log.Contains("Released sheet B0"));
  EXPECT_TRUE(log.Contains("Released atlas Second"));
  EXPECT_FALSE(engine::Assets::IsLoaded("B0"));
  SpriteManager::ReleaseAtlas("Nothing");  // unknown: nothing happens
}

TEST_F(SpriteManagerTest, SetSpriteSizesThePlacesTheImageAndUsesTheFirstSheet) {
  Load("Atlas", "Makeup", {{"A0", "A0A"}, {"B0", ""}});
  engine::Image* image = MakeImage();
  // Moved away from the origin first, so the zero position expected below can only come from
  // SetSprite.
  image->Transform()->SetAnchoredPosition({40, 40});
  SpriteManager::SetSprite(image, "Atlas", "Star");
  EXPECT_EQ(image->GetSprite()->Name(), "Star");
  EXPECT_EQ(image->Transform()->SizeDelta(), engine::Vector2(20, 10));
  // Pixels become fractions of the sprite's size: Star is 20 x 10 with its pivot at 5, 2, giving 5
  // / 20 = 0.25 and 2 / 10 = 0.2.
  EXPECT_EQ(image->Transform()->Pivot(), engine::Vector2(0.25f, 0.2f));
  EXPECT_EQ(image->Transform()->AnchoredPosition(), engine::Vector2(0, 0));
  EXPECT_EQ(image->GetMaterial()->GetTexture(engine::Material::ALPHA_TEX), SpriteManager::GetSheet("A0")->Alpha);
  SpriteManager::SetSprite(image, "Atlas", "Both");
  // Both is 10 x 10 in A0 and 12 x 12 in B0, so the size tells which sheet was used.
  EXPECT_EQ(image->Transform()->SizeDelta(), engine::Vector2(10, 10)) << "the sheet listed first wins";

  engine::Image* plain = MakeImage();
  // The three extra arguments are pivot, size and position, and they replace what the sheet would
  // give: Moon alone would be 30 x 30 with its pivot in the middle.
  SpriteManager::SetSprite(plain, "Atlas", "Moon", {0, 1}, {300, 200}, {5, 6});
  EXPECT_FALSE(plain->GetMaterial()->HasTexture(engine::Material::ALPHA_TEX)) << "no alpha sheet: material untouched";
  EXPECT_EQ(plain->Transform()->Pivot(), engine::Vector2(0, 1));
  EXPECT_EQ(plain->Transform()->SizeDelta(), engine::Vector2(300, 200));
  EXPECT_EQ(plain->Transform()->AnchoredPosition(), engine::Vector2(5, 6));
}

TEST_F(SpriteManagerTest, MissingNamesAndAtlasesLeaveTheImageAlone) {
  Load("Atlas", "Makeup", {{"A0", "A0A"}});
  engine::Image* image = MakeImage();
  SpriteManager::SetSprite(image, "Atlas", "Star");
  // Opened after the successful SetSprite, so the total of one line at the end counts just the
  // Comet miss.
  engine::LogCapture log;
  SpriteManager::SetSprite(image, "Atlas", "Comet");
  EXPECT_TRUE(log.Contains("Comet not found in atlas Atlas for Image")) << "the line says which atlas and image asked";
  EXPECT_EQ(image->GetSprite()->Name(), "Star");
  SpriteManager::SetSprite(image, "Unknown Atlas", "Star");
  EXPECT_EQ(log.Lines().size(), 1u) << "an unregistered atlas does nothing and logs nothing";
}

TEST_F(SpriteManagerTest, ReleaseByTagKeepsOtherTagsAndFailedLoadsRegisterNothing) {
  Load("Lips", "Makeup", {{"A0", "A0A"}});
  Load("Dress", "Dressup", {{"B0", ""}});
  SpriteManager::ReleaseAtlasesWithTag("Makeup");
  EXPECT_FALSE(SpriteManager::HasAtlas("Lips"));
  EXPECT_TRUE(SpriteManager::HasAtlas("Dress"));
  EXPECT_NE(SpriteManager::GetSheet("B0"), nullptr);
  auto bad = SpriteManager::LoadAtlas("Broken", "Makeup", {{"Z0", "Z0A"}});
  Finish(bad);
  EXPECT_TRUE(bad.IsFailed());
  EXPECT_FALSE(SpriteManager::HasAtlas("Broken"));
  // A0 was freed with the Makeup tag, so this loads it afresh and shows that the failed load did
  // not leave the manager stuck.
  Load("Again", "Makeup", {{"A0", "A0A"}});
  EXPECT_TRUE(SpriteManager::HasAtlas("Again"));
}

// A load that fails half-way gives back every count it took: the sheets counted before the failure are
// released (by the asset system's counts too) or keep the count other atlases gave them, the sheet that
// loaded beside the failure is given back, and the next load works.
TEST_F(SpriteManagerTest, FailedLoadGivesBackEveryCountItTook) {
  struct Case {
    const char* What;
    LoadRequest Second;
    bool FirstHeldElsewhere;
  };
  // The failing request stands in the middle: A0 comes before it and C0 after it, so each case
  // checks both what was counted earlier and what loads alongside. In the third case B0 itself is
  // fine and only its alpha is missing, so the colour sheet has to be given back too.
  const Case cases[] = {
      {"second sheet not in the catalogue", {"Z0", ""}, false},
      {"second sheet's image does not decode", {"Bad0", ""}, false},
      {"second sheet's alpha texture missing", {"B0", "Z0A"}, false},
      {"first sheet also held by another atlas", {"Z0", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.FirstHeldElsewhere) Load("Held", "Runtime", {{"A0", "A0A"}});
    // Taken as a baseline because Held may already hold both assets in the last case.
    int sheetRefs = engine::Assets::RefCount("A0"), alphaRefs = engine::Assets::RefCount("A0A");
    auto bad = SpriteManager::LoadAtlas("Broken", "Makeup", {{"A0", "A0A"}, c.Second, {"C0", ""}});
    Finish(bad);
    EXPECT_TRUE(bad.IsFailed());
    EXPECT_FALSE(SpriteManager::HasAtlas("Broken"));
    EXPECT_EQ(engine::Assets::RefCount("A0"), sheetRefs);
    EXPECT_EQ(engine::Assets::RefCount("A0A"), alphaRefs);
    EXPECT_FALSE(engine::Assets::IsLoaded("B0")) << "a sheet that failed keeps nothing either";
    EXPECT_FALSE(engine::Assets::IsLoaded("C0")) << "what loaded beside the failure is given back";
    if (c.FirstHeldElsewhere) {
      ASSERT_NE(SpriteManager::GetSheet("A0"), nullptr);
      EXPECT_EQ(SpriteManager::GetSheet("A0")->RefCount, 1) << "back to the other atlas's count";
    } else {
      EXPECT_EQ(SpriteManager::GetSheet("A0"), nullptr);
      EXPECT_FALSE(engine::Assets::IsLoaded("A0"));
      EXPECT_FALSE(engine::Assets::IsLoaded("A0A"));
    }
    Load("Good", "Makeup", {{"A0", "A0A"}, {"C0", ""}});
    // Good adds one count, on top of the one from Held where that atlas exists.
    EXPECT_EQ(SpriteManager::GetSheet("A0")->RefCount, c.FirstHeldElsewhere ? 2 : 1);
    SpriteManager::ReleaseAtlas("Good");
    // Held exists only in the last case; in the others the name is unknown and the call does
    // nothing. Either way the next case starts with A0 unloaded.
    SpriteManager::ReleaseAtlas("Held");
    EXPECT_FALSE(engine::Assets::IsLoaded("A0")) << "and the last release frees it";
  }
}

// The manager's object dies while two loads run: both end quietly and give back the sheets they loaded.
TEST_F(SpriteManagerTest, ManagerDestroyedDuringASheetLoadEndsTheLoadsQuietly) {
  auto first = SpriteManager::LoadAtlas("First", "Makeup", {{"A0", "A0A"}});
  auto second = SpriteManager::LoadAtlas("Second", "Makeup", {{"B0", ""}});
  // Had the load already finished, destroying the manager would no longer interrupt it and the
  // test would prove nothing.
  ASSERT_FALSE(first.IsDone()) << "the sheet decodes on a worker";
  engine::LogCapture log;
  GameObject::DestroyImmediate(SpriteManager::Instance()->Owner());
  Finish(first);
  Finish(second);
  // Ending quietly means done without a failure, so callers get no error, and the missing atlas is
  // the sign that nothing was registered.
  EXPECT_FALSE(first.IsFailed());
  EXPECT_FALSE(second.IsFailed());
  EXPECT_FALSE(SpriteManager::HasAtlas("First"));
  EXPECT_FALSE(engine::Assets::IsLoaded("A0")) << "nothing is held for a manager that is gone";
  EXPECT_FALSE(engine::Assets::IsLoaded("B0"));
}

// Atlases loaded at the same time load their sheets side by side; a sheet both want is decoded once and
// counted by both, and the copy the second one loaded is given back.
TEST_F(SpriteManagerTest, AtlasesLoadingAtOnceShareTheSheetTheyBothWant) {
  // Compared as a difference, so decodes from before this point do not matter.
  uint64_t decodedBefore = engine::Assets::DecodeCount("B0");
  auto first = SpriteManager::LoadAtlas("First", "Makeup", {{"A0", "A0A"}, {"B0", ""}});
  auto second = SpriteManager::LoadAtlas("Second", "Dressup", {{"B0", ""}, {"C0", ""}});
  ASSERT_FALSE(first.IsDone());
  ASSERT_FALSE(second.IsDone());
  Finish(first);
  Finish(second);
  ASSERT_FALSE(first.IsFailed());
  ASSERT_FALSE(second.IsFailed());
  EXPECT_EQ(engine::Assets::DecodeCount("B0") - decodedBefore, 1u);
  // The manager counts two atlases here, while the asset system below counts one, because the
  // manager holds a shared sheet once however many atlases use it.
  EXPECT_EQ(SpriteManager::GetSheet("B0")->RefCount, 2);
  EXPECT_EQ(engine::Assets::RefCount("B0"), 1) << "one sheet, one reference of the asset system";
  // B0 is second in First and first in Second; both entries must point to the same sheet object,
  // not to equal copies.
  EXPECT_EQ(SpriteManager::GetAtlas("First")->Sheets[1].second, SpriteManager::GetAtlas("Second")->Sheets[0].second);
  SpriteManager::ReleaseAtlas("First");
  SpriteManager::ReleaseAtlas("Second");
  EXPECT_FALSE(engine::Assets::IsLoaded("B0"));
}

}  // namespace
