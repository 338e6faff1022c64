#include "game/assets/SO_Generic.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"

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
  engine::LogCapture log;
  std::shared_ptr<game::SO_Generic> found;
  ASSERT_TRUE(list->TryGetDataAt("Speed", found));
  std::any value;
  found->GetData(value);
  EXPECT_FLOAT_EQ(std::any_cast<float>(value), 2.5f);
  EXPECT_FALSE(list->TryGetDataAt("Missing", found));
  EXPECT_TRUE(list->TryGetDataAt("Name", found));
  EXPECT_EQ(log.Count("Tuning contains duplicate values"), 1) << "logged on the first lookup only";

  auto tint = game::SO_Generic::Load("Tint");
  Finish(tint);
  tint.Result()->GetData(value);
  EXPECT_NEAR(std::any_cast<engine::Color>(value).a, 128 / 255.f, 1e-6);
}

}  // namespace
