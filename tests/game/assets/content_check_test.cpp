/*
 * Runs the content check over a small catalogue written for the test and compares the faults it
 * reports. The fixture lays down one whole sprite sheet and two broken ones; each test then writes
 * templates or scenes that use them, adds them to the catalogue, starts the game and runs the
 * check once. Files and catalogue entries have to be in place before the start. Faults are plain
 * strings holding path, line and reason, so the tests search them for text.
 */
#include "game/assets/ContentCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameFixture.h"
#include "game/GameApp.h"

namespace {

class ContentCheckTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Component names in the templates are looked up among the registered ones. Without this, the
    // whole templates would be reported for unknown components too.
    game::GameApp::RegisterAllComponents();
    // "S0" holds "Star" and comes with its alpha texture; "Holey0" has an alpha catalogued but no file
    // for it; "Blank0" has no image file at all. Nothing is decoded, so the bytes need not be images.
    Sheet("S0", "S0.jpg");
    Write("S0A.png", "alpha");
    AddAsset("S0A", "Texture", "S0A.png");
    Sheet("Holey0", "Holey0.jpg");
    // The entry exists but no file is written for it, so the sheet's own image is there and its
    // alpha texture alone is at fault.
    AddAsset("Holey0A", "Texture", "Holey0A.png");
    // Borrows the sprite list of S0, so "Star" is known in this sheet and the missing image is the
    // one thing wrong with it.
    entries += "<Asset address=\"Blank0\" type=\"Sprites\" file=\"Blank0.jpg\" sprites=\"S0.sprites.xml\"/>\n";
  }
  // Writes the image and a list with the single sprite "Star", then catalogues both under one
  // address. Any other sprite name asked of such a sheet is a missing one.
  void Sheet(const std::string& _address, const std::string& _image) {
    Write(_image, "pixels");
    Write(_address + ".sprites.xml", "<Sprites texture=\"" + _image + "\" width=\"64\" height=\"64\">\n"
                                     "  <Sprite name=\"Star\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>\n</Sprites>\n");
    entries += "<Asset address=\"" + _address + "\" type=\"Sprites\" file=\"" + _image + "\" sprites=\"" + _address +
               ".sprites.xml\"/>\n";
  }
  // A template whose second line holds _line (an object with an image, say); the line ends up on line 3.
  static std::string Template(const std::string& _line) {
    return "<Template>\n  <Object name=\"Root\">\n    " + _line + "\n  </Object>\n</Template>\n";
  }
  // The faults that name _file.
  static std::vector<std::string> FaultsOf(const game::ContentCheck::Result& _result, const std::string& _file) {
    std::vector<std::string> out;
    for (const std::string& f : _result.Faults)
      if (f.find("/" + _file + ":") != std::string::npos) out.push_back(f);
    return out;
  }
};

// Each file of the table is one case; one run of the check sees them all, as the start-up does.
TEST_F(ContentCheckTest, EachFaultNamesFileAndLine) {
  struct Case {
    const char* File;
    std::string Text;
    const char* Fault;  // what the fault says after "file:"; empty: the file is whole
  };
  const Case cases[] = {
      {"Whole.xml", Template("<Image sprite=\"S0/Star\"/><Image sheet=\"S0\" sprite=\"Star\"/><ParticleSystem sprite=\"S0/Star\"/>"), ""},
      {"Missing Sheet.xml", Template("<Image sprite=\"UI9/Star\"/>"), ":3: no sprite sheet 'UI9' in the catalogue"},
      {"Missing Sprite.xml", Template("<Image sprite=\"S0/Comet\"/>"), ":3: no sprite 'Comet' in sheet 'S0'"},
      {"No Sheet.xml", Template("<Image sprite=\"Star\"/>"), ":3: sprite 'Star' names no sheet"},
      {"Not A Sheet.xml", Template("<Image sprite=\"S0A/Star\"/>"), ":3: no sprite sheet 'S0A'"},
      {"Text Sprites.xml", Template("<Text>\n<sprites><entry value=\"S0/Star\"/><entry value=\"S0/Moon\"/></sprites></Text>"),
       ":4: no sprite 'Moon' in sheet 'S0'"},
      {"Particles.xml", Template("<ParticleSystem sprite=\"S0/Spark\"/>"), ":3: no sprite 'Spark' in sheet 'S0'"},
      {"No Image.xml", Template("<Image sprite=\"Blank0/Star\"/>"), ":3: sprite sheet 'Blank0' cannot be shown: its image"},
      {"No Alpha.xml", Template("<Image sprite=\"Holey0/Star\"/>"), ":3: sprite sheet 'Holey0' cannot be shown: its alpha texture"},
      {"Deep.xml", "<Template>\n<Object name=\"A\">\n<Object name=\"B\">\n<Object name=\"C\">\n<Image sprite=\"S0/Deep\"/>\n"
                   "</Object>\n</Object>\n</Object>\n</Template>\n", ":5: no sprite 'Deep' in sheet 'S0'"},
      {"Not Well Formed.xml", Template("<Image sprite=\"S0/Star\">"), ":4: Start-end tags mismatch"},
      {"Unknown Component.xml", Template("<Sparkle/>"), ":3: unknown component 'Sparkle'"},
      {"Bad Field.xml", Template("<Image color=\"pink\"/>"), ":3: field 'color'"},
      {"Bad Path.xml", Template("<ShrinkButton targetGraphic=\"Root/Nothing\"/>"), ":3: no object at path 'Root/Nothing'"},
      {"Unknown Address.xml", Template("<AudioSource clip=\"No Such Clip\"/>"), ":3: 'No Such Clip'"},
      {"Scene As Template.xml", "<!-- a scene -->\n<Scene><Object name=\"A\"/></Scene>\n",
       ":2: 'Scene As Template' is catalogued as a template but holds a <Scene>"},
  };
  for (const Case& c : cases) {
    Write(c.File, c.Text);
    // Cuts off the four characters of ".xml", so "Bad Field.xml" gets the address "Bad Field".
    std::string address = std::string(c.File).substr(0, std::string(c.File).size() - 4);
    AddAsset(address, "Template", c.File, "Prefab");
  }
  Write("Scene.xml", "<Scene>\n<Object name=\"Top\">\n<Image sprite=\"S0/Gone\"/>\n</Object>\n</Scene>\n");
  AddAsset("Top", "Scene", "Scene.xml");
  // Catalogued on purpose without a file being written.
  AddAsset("Vanished", "Template", "Vanished.xml");
  Start();
  game::ContentCheck::Result result = game::ContentCheck::Run();
  // The two extra files are the scene and the vanished template: a file that cannot be read still
  // counts as checked.
  EXPECT_EQ(result.Files, int(std::size(cases)) + 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    std::vector<std::string> faults = FaultsOf(result, c.File);
    if (!*c.Fault) {
      // The message is put together only if the check fails, and then the list has a first entry
      // to show.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    // Exactly one fault is wanted, so that one mistake does not bring others in its wake. If the
    // count is wrong and not zero there are at least two, which makes the second one available for
    // the message.
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[1]);
    EXPECT_NE(faults[0].find(std::string(c.File) + c.Fault), std::string::npos) << faults[0];
  }
  ASSERT_EQ(FaultsOf(result, "Scene.xml").size(), 1u) << "scenes are checked too";
  EXPECT_NE(FaultsOf(result, "Scene.xml")[0].find("Scene.xml:3: no sprite 'Gone'"), std::string::npos);
  bool vanished = false;
  // This fault has no line number after the file name, since nothing could be read.
  for (const std::string& f : result.Faults) vanished |= f.find("Vanished.xml: cannot read 'Vanished'") != std::string::npos;
  EXPECT_TRUE(vanished) << "a catalogued file that is not there";
}

// A broken sheet is named once, at its first use, not once per sprite asked of it.
TEST_F(ContentCheckTest, ABrokenSheetIsReportedOnce) {
  // Blank0 is used three times in two files. A single fault for the whole run means a broken sheet
  // is remembered from file to file, and that A is checked before B.
  Write("A.xml", Template("<Image sprite=\"Blank0/Star\"/><Image sprite=\"Blank0/Star\"/>"));
  Write("B.xml", Template("<Image sprite=\"Blank0/Star\"/>"));
  AddAsset("A", "Template", "A.xml");
  AddAsset("B", "Template", "B.xml");
  Start();
  game::ContentCheck::Result result = game::ContentCheck::Run();
  ASSERT_EQ(result.Faults.size(), 1u);
  EXPECT_NE(result.Faults[0].find("A.xml:3: sprite sheet 'Blank0' cannot be shown"), std::string::npos) << result.Faults[0];
}

}  // namespace
