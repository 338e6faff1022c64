/*
 * Writes small XML assets into a catalogue, loads them by address through SO_Generic and reads
 * them back by name and as std::any values. Files are written and registered with AddAsset before
 * Start, and Finish runs a load to its end before its result or failure is examined. One test
 * looks names up in a list that repeats one of them; the other loads lists that refer to other
 * lists, some in a cycle and some meeting again at a shared element.
 */
#include "game/assets/SO_Generic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/SceneFile.h"

namespace {

class SOTest : public GameFixture {};

TEST_F(SOTest, ListLooksUpByNameAndLogsDuplicatesOnce) {
  Write("speed.xml", "<SO_Float value=\"2.5\"/>");
  Write("name.xml", "<SO_String value=\"Ana\"/>");
  Write("tint.xml", "<SO_Color value=\"#FF000080\"/>");
  Write("list.xml", "<SO_List><value><Ref address=\"Speed\"/><Ref address=\"Name\"/><Ref address=\"Speed\"/></value></SO_List>");
  AddAsset("Speed", "Config", "speed.xml");
  AddAsset("Name", "Config", "name.xml");
  AddAsset("Tint", "Config", "tint.xml");
  AddAsset("Tuning", "Config", "list.xml");
  Start();
  auto t = game::SO_Generic::Load("Tuning");
  Finish(t);
  auto list = std::dynamic_pointer_cast<game::SO_List>(t.Result());
  ASSERT_NE(list, nullptr);
  // Opened once the list has finished loading, so the count below covers the three lookups and not
  // the load.
  engine::LogCapture log;
  std::shared_ptr<game::SO_Generic> found;
  ASSERT_TRUE(list->TryGetDataAt("Speed", found));
  std::any value;
  found->GetData(value);
  // any_cast throws when the stored type is not exactly float, so this checks the type as well as
  // the number.
  EXPECT_FLOAT_EQ(std::any_cast<float>(value), 2.5f);
  EXPECT_FALSE(list->TryGetDataAt("Missing", found));
  EXPECT_TRUE(list->TryGetDataAt("Name", found));
  EXPECT_EQ(log.Count("Tuning contains duplicate values"), 1) << "logged on the first lookup only";

  auto tint = game::SO_Generic::Load("Tint");
  Finish(tint);
  tint.Result()->GetData(value);
  // The last two hex digits of the colour are its alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(std::any_cast<engine::Color>(value).a, 128 / 255.f, 1e-6);
}

// Lists that name each other in a cycle would load for ever; they are refused with the lists that form
// the cycle, while a list reached twice along different paths (a diamond) is no cycle.
TEST_F(SOTest, ListCyclesAreRefusedWithTheirPathAndDiamondsLoad) {
  struct Case {
    const char* Root;
    const char* Cycle;  // empty: loads
  };
  const std::map<std::string, std::vector<std::string>> lists{
      {"Self", {"Self"}},
      {"Ping", {"Pong"}}, {"Pong", {"Speed", "Ping"}},
      {"Top", {"Middle"}}, {"Middle", {"Bottom"}}, {"Bottom", {"Middle"}},
      {"Diamond", {"Left", "Right"}}, {"Left", {"Tip"}}, {"Right", {"Tip", "Speed"}}, {"Tip", {"Speed"}},
  };
  // Top leads into a cycle without being part of it, so the expected path starts at Middle and
  // leaves Top out. Pong lists the plain value Speed before Ping, and Speed does not appear in the
  // path either.
  const Case cases[] = {
      {"Self", "Self -> Self"},
      {"Ping", "Ping -> Pong -> Ping"},
      {"Top", "Middle -> Bottom -> Middle"},
      {"Diamond", ""},
  };
  Write("speed.xml", "<SO_Float value=\"2.5\"/>");
  AddAsset("Speed", "Config", "speed.xml");
  for (const auto& [name, elements] : lists) {
    std::string refs;
    for (const std::string& e : elements) refs += "<Ref address=\"" + e + "\"/>";
    Write(name + ".xml", "<SO_List><value>" + refs + "</value></SO_List>");
    AddAsset(name, "Config", name + ".xml");
  }
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Root);
    auto t = game::SO_Generic::Load(c.Root);
    Finish(t);
    if (*c.Cycle) {
      ASSERT_TRUE(t.IsFailed());
      try {
        std::rethrow_exception(t.Failure());
      } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("form a cycle: ") + c.Cycle), std::string::npos) << e.what();
      }
      continue;
    }
    ASSERT_FALSE(t.IsFailed());
    auto diamond = std::dynamic_pointer_cast<game::SO_List>(t.Result());
    ASSERT_NE(diamond, nullptr);
    std::shared_ptr<game::SO_Generic> left, right, tip;
    ASSERT_TRUE(diamond->TryGetDataAt("Left", left));
    ASSERT_TRUE(diamond->TryGetDataAt("Right", right));
    // The cast is unchecked: it relies on Left and Right having been written as SO_List above.
    EXPECT_TRUE(std::static_pointer_cast<game::SO_List>(left)->TryGetDataAt("Tip", tip));
    EXPECT_TRUE(std::static_pointer_cast<game::SO_List>(right)->TryGetDataAt("Tip", tip)) << "the tip, reached twice";
  }
}

}  // namespace
