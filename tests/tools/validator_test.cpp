// The content validator and the baker report faults in authored content with the file and line, and
// pass the content as it is. Each case copies content/ to a temporary folder and breaks one thing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/ToolRunner.h"

namespace tools::testing {
namespace {

// One private copy of the content per test, so that a case can damage files without touching the
// source tree or another case. Dir owns the temporary folder and is declared as a member, so it
// exists before the constructor body copies into it.
struct Fixture {
  TempDir Dir;
  fs::path Content() const { return Dir.Path() / "content"; }
  // The recursive option is needed because the files that the cases edit lie in subfolders such as
  // items, tables and texts; a plain copy would bring only the files at the top. A failed copy
  // throws, so no tool runs on half a tree.
  Fixture() { fs::copy(SourceDir() / "content", Content(), fs::copy_options::recursive); }
  // Swaps the first occurrence of _from only, and rewrites the whole file. _from must therefore be
  // long enough to hit the intended entry first.
  void Edit(const std::string& _file, const std::string& _from, const std::string& _to) {
    auto text = ReadFile(Content() / _file);
    auto at = text.find(_from);
    // A stale _from fails here by name. The assertion leaves only Edit, not the calling test,
    // which goes on with the file unchanged; without it, replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << _from << " not in " << _file;
    text.replace(at, _from.size(), _to);
    WriteFile(Content() / _file, text);
  }
  // Only the content is the copy. The baked folder is the shared one, which the edits never
  // change, so a case can make the content disagree with the bake.
  ToolResult Validate() const {
    return RunTool("dazzle-validate", {"--content", Content().string(), "--baked", ContentBuildDir().string()});
  }
};

// The line of the first occurrence of _text in a file, 1-based.
int LineOf(const fs::path& _file, const std::string& _text) {
  auto s = ReadFile(_file);
  auto at = s.find(_text);
  return at == std::string::npos ? 0 : 1 + int(std::count(s.begin(), s.begin() + long(at), '\n'));
}

// The baseline for the broken cases: their non-zero exit codes tell something only if the
// untouched copy gives 0.
TEST(ContentValidator, AcceptsTheContentAsAuthored) {
  Fixture f;
  auto r = f.Validate();
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
}

// Runs one table of faults through the same steps. A case passes only if the tool exits with a
// non-zero code and its output holds the expected place and message, so failing for some other
// reason is not enough.
TEST(ContentValidator, ReportsBrokenContentWithFileAndLine) {
  constexpr int WHOLE_FILE = 0;
  struct Case {
    const char* Name;
    std::function<void(Fixture&)> Break;
    std::string File;      // the file the report must name
    std::string LineText;  // the report names the line holding this text (after the change)...
    int Line;              // ...or this line, or WHOLE_FILE for faults about the whole file
    std::string Message;   // the start of the message
  } cases[] = {
      {"pattern naming sprites the bake does not have",
       [](Fixture& f) { f.Edit("items/Ruj.xml", "thumbnailPattern=\"Ruj $ # Thumb\"", "thumbnailPattern=\"Ruj $ # Thumbnail\""); },
       "content/items/Ruj.xml", "Ruj L1 #", 0, "no sprite Ruj 1 1 Thumbnail"},
      {"more sheets than the bake made",
       [](Fixture& f) { f.Edit("items/Ruj.xml", "SheetPattern=\"Ruj L2 #\" SheetCount=\"1\"", "SheetPattern=\"Ruj L2 #\" SheetCount=\"2\""); },
       "content/items/Ruj.xml", "Ruj L2 #", 0, "the bake has no sheet Ruj L2 1"},
      {"an exclusive naming no entry",
       [](Fixture& f) { f.Edit("items/Fusta.xml", "<Ref address=\"Pantaloni\"/>", "<Ref address=\"Pantalon\"/>"); },
       "content/items/Fusta.xml", "Pantalon\"", 0, "exclusives names Pantalon"},
      {"Events without three items per event",
       [](Fixture& f) { f.Edit("items/Colier.xml", "EventsCount=\"18\"", "EventsCount=\"17\""); },
       "content/items/Colier.xml", "EventsCount=\"17\"", 0, "EventsCount must be 18"},
      {"a category listed twice in a lock table",
       [](Fixture& f) { f.Edit("tables/Lock Table 1.txt", "Ruj, 50 5", "Ruj, 50 5\nRuj, ad 2"); },
       "content/tables/Lock Table 1.txt", "Ruj, ad 2", 0, "category Ruj is listed twice"},
      {"a cost that is not a number",
       [](Fixture& f) { f.Edit("tables/Lock Table 2.txt", "Pantofi, 60 6", "Pantofi, sixty 6"); },
       "content/tables/Lock Table 2.txt", "sixty", 0, "cost \"sixty\""},
      {"two spaces in a lock table",
       [](Fixture& f) { f.Edit("tables/Lock Table 3.txt", "Jacheta, 100 8", "Jacheta, 100  8"); },
       "content/tables/Lock Table 3.txt", "100  8", 0, "two spaces in a row"},
      {"a locked item the level does not have",
       [](Fixture& f) { f.Edit("tables/Lock Table 1.txt", "Fusta, 50 4", "Fusta, 50 7"); },
       "content/tables/Lock Table 1.txt", "Fusta, 50 7", 0, "Fusta has no item 7"},
      {"a message text ending with a line feed",
       [](Fixture& f) { WriteFile(f.Content() / "texts/Positive Messages 3.txt", "Like a real princess!\nWhat a royal look!\n"); },
       "content/texts/Positive Messages 3.txt", "", 3, "the text must not end with a line feed"},
      {"a particle table that no longer matches the art",
       [](Fixture& f) { f.Edit("tables/Particles Rochie.txt", "1 1 1 1 1 1 2 2 2", "1 1 1 1 1 1 2 2 1"); },
       "content/tables/Particles Rochie.txt", "", WHOLE_FILE, "does not match the art"},
      {"an empty position in a particle table",
       [](Fixture& f) { f.Edit("tables/Particles Fusta.txt", "\n", " \n"); },
       "content/tables/Particles Fusta.txt", "", 1, "an empty position"},
      {"a file the catalogue does not list",
       [](Fixture& f) { WriteFile(f.Content() / "tables/Notes.txt", "x"); },
       "content/tables/Notes.txt", "", WHOLE_FILE, "is not listed in content/catalogue.xml"},
      {"two empty lines in a lock table (the empty name twice)",
       [](Fixture& f) { WriteFile(f.Content() / "tables/Lock Table 4.txt", ReadFile(f.Content() / "tables/Lock Table 4.txt") + "\n"); },
       "content/tables/Lock Table 4.txt", "", 6, "a second empty line"},
      {"a decimal comma in an opacity (it splits the entry)",
       [](Fixture& f) { f.Edit("tables/Transparency Table 2.txt", "Jacheta, 1 0.6", "Jacheta, 1 0,6"); },
       "content/tables/Transparency Table 2.txt", "Jacheta, 1 0", 0, "an opacity lies above 0 and at most 1"},
      {"a level whose model has no body in the bake",
       [](Fixture& f) {
         // Keeps the level 6 entry and adds a level 7 below it. The new level borrows the level 6
         // look names, which leaves the missing body as the fault this case is after.
         f.Edit("levels/levels.xml", "on=\"Level Looks 6 On\" off=\"Level Looks 6 Off\"/>",
                "on=\"Level Looks 6 On\" off=\"Level Looks 6 Off\"/>\n    <Level level=\"7\" title=\"Seven\" description=\"More.\" "
                "on=\"Level Looks 6 On\" off=\"Level Looks 6 Off\"/>");
       },
       "content/levels/levels.xml", "level=\"7\"", 0, "no body Body 7 in Defaults0 for level 7"},
      {"malformed XML",
       [](Fixture& f) { f.Edit("items/Gene.xml", "<levels>\n", "<levels\n"); },
       "content/items/Gene.xml", "<Level ", 0, "Error parsing"},
  };
  for (auto& c : cases) {
    // A new copy for each case, so faults do not pile up from one case to the next.
    Fixture f;
    c.Break(f);
    auto r = f.Validate();
    // EXPECT rather than ASSERT lets the remaining cases run after one has failed; the name tells
    // which one it was.
    EXPECT_NE(r.ExitCode, 0) << c.Name;
    // Must come after Break, since LineText may exist only in the changed file. File already
    // starts with "content/", so it is joined to Dir and not to Content(). Empty text has to be
    // caught first: LineOf would find it at the start and answer 1.
    int line = c.LineText.empty() ? c.Line : LineOf(f.Dir.Path() / c.File, c.LineText);
    std::string expected = c.File + (line > 0 ? ":" + std::to_string(line) : "") + ": " + c.Message;
    // A substring search, so a folder before "content/", the rest of the message and further
    // reports do not matter.
    EXPECT_NE(r.Output.find(expected), std::string::npos) << c.Name << "\nexpected: " << expected << "\ngot:\n" << r.Output;
  }
}

TEST(ContentValidator, AcceptsWhatTheGamesTableRulesAccept) {
  Fixture f;
  // One final line feed in a lock table (the empty name once), a bare index and a trailing comma in a
  // transparency table: the game reads all three.
  WriteFile(f.Content() / "tables/Lock Table 5.txt", ReadFile(f.Content() / "tables/Lock Table 5.txt"));
  // Index 1 loses its opacity altogether, which is allowed, while the "0,6" case above leaves
  // index 1 with an opacity of 0, which is not.
  f.Edit("tables/Transparency Table 1.txt", "Jacheta, 1 0.6, 2 0.6", "Jacheta, 1, 2 0.6,");
  auto r = f.Validate();
  EXPECT_EQ(r.ExitCode, 0) << r.Output;
}

// Sheet counts are checked on the baker's side too, where the number comes from packing the art
// and not from an earlier bake.
TEST(ContentValidator, TheBakerNamesTheEntryWhoseSheetCountIsWrong) {
  Fixture f;
  f.Edit("items/Obraji.xml", "SheetPattern=\"Obraji L4 #\" SheetCount=\"1\"", "SheetPattern=\"Obraji L4 #\" SheetCount=\"3\"");
  // The baker writes to a folder of its own, so this run leaves the shared bake of the other tests
  // alone.
  TempDir out;
  auto r = RunTool("dazzle-bake", {"--content", f.Content().string(), "--out", out.Path().string(), "--fonts", FontDir().string(), "--only", "Obraji"});
  EXPECT_NE(r.ExitCode, 0);
  // The edit changes only the count, so the pattern still finds the entry's line.
  int line = LineOf(f.Content() / "items/Obraji.xml", "Obraji L4 #");
  EXPECT_NE(r.Output.find("content/items/Obraji.xml:" + std::to_string(line) + ": Obraji level 4 packs into 1 sheet(s), but 3 are declared"),
            std::string::npos)
      << r.Output;
}

}  // namespace
}  // namespace tools::testing
