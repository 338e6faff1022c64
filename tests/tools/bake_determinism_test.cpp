// The bake gives the same bytes every time: two bakes of a subset into fresh folders agree with each
// other and with the full bake of this build.
#include <gtest/gtest.h>

#include "tests/tools/ToolRunner.h"

namespace tools::testing {
namespace {

std::map<std::string, std::string> FilesUnder(const fs::path& _root) {
  std::map<std::string, std::string> files;
  for (auto& e : fs::recursive_directory_iterator(_root))
    if (e.is_regular_file()) files[fs::relative(e.path(), _root).generic_string()] = ReadFile(e.path());
  return files;
}

ToolResult BakeSubset(const fs::path& _out, const std::string& _threads) {
  return RunTool("dazzle-bake", {"--content", (SourceDir() / "content").string(), "--out", _out.string(), "--fonts",
                                 FontDir().string(), "--threads", _threads, "--only", "Ruj,Defaults,Runtime,Click UI,Music"});
}

TEST(BakeDeterminism, TwoBakesGiveTheSameBytesAsTheFullBake) {
  TempDir a, b;
  // Different thread counts: the result must not depend on which worker finishes first.
  auto first = BakeSubset(a.Path(), "8");
  ASSERT_EQ(first.ExitCode, 0) << first.Output;
  auto second = BakeSubset(b.Path(), "3");
  ASSERT_EQ(second.ExitCode, 0) << second.Output;
  auto filesA = FilesUnder(a.Path()), filesB = FilesUnder(b.Path());
  ASSERT_FALSE(filesA.empty());
  EXPECT_EQ(filesA.size(), filesB.size());
  int compared = 0;
  for (auto& [name, bytes] : filesA) {
    ASSERT_TRUE(filesB.count(name)) << name;
    EXPECT_TRUE(bytes == filesB[name]) << name << " differs between two bakes";
    // The subset's catalogue lists only the subset; every other file is the full bake's file.
    if (name == "baked/catalogue.xml") continue;
    auto full = ContentBuildDir() / name;
    ASSERT_TRUE(fs::exists(full)) << name;
    EXPECT_TRUE(bytes == ReadFile(full)) << name << " differs from the build's bake";
    ++compared;
  }
  EXPECT_GT(compared, 15);
  EXPECT_TRUE(filesA.count("baked/sheets/Ruj L3 0.jpg"));
  EXPECT_TRUE(filesA.count("baked/audio/Music.wav"));
}

}  // namespace
}  // namespace tools::testing
