#include "game/ui/TextHyperlink.h"

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace {

class TextHyperlinkTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    engine::Application::SetUrlOpener([this](const std::string& _a) {
      opened.push_back(_a);
      return true;
    });
    // A wide label at the top left: its first line is the web link, the second a plain run, the third a
    // link that is not a web address.
    canvas = Build(R"(<Object name="Policy">
        <RectTransform anchorMin="0 1" anchorMax="0 1" pivot="0 1" anchoredPosition="0 0" sizeDelta="1000 600"/>
        <Text fontSize="60" text="&lt;link=&quot;https://example.org/privacy&quot;&gt;Read the policy&lt;/link&gt;&lt;br&gt;plain words here&lt;br&gt;&lt;link=&quot;file:///etc/passwd&quot;&gt;Not a web page&lt;/link&gt;"/>
        <TextHyperlink/></Object>)");
  }
  void TearDown() override {
    engine::Application::SetUrlOpener(nullptr);
    ControlFixture::TearDown();
  }
  // A tap at a point of the label: x from its left edge, line number from its top.
  static engine::Vector2 PointAt(float _x, int _line) { return {_x, 1920.f - 40.f - 80.f * float(_line)}; }
  void TapLine(float _x, int _line) {
    engine::Vector2 p = PointAt(_x, _line);
    engine::Input::FeedPointerDown(7, p);
    Frames(1);
    engine::Input::FeedPointerUp(7, p);
    Frames(1);
  }
  engine::GameObject* canvas = nullptr;
  std::vector<std::string> opened;
};

// A link leaves the game, so it goes to the grown-ups' check first, never straight to the opener: here,
// without the check's template, it stays closed and says so.
TEST_F(TextHyperlinkTest, TapOnALinkAsksForTheGrownUpsCheckAndElsewhereNothing) {
  std::vector<std::string> errors;
  int sink = engine::Log::AddSink([&](engine::LogLevel _level, std::string_view _text) {
    if (_level == engine::LogLevel::Error) errors.emplace_back(_text);
  });
  TapLine(60, 1);
  TapLine(900, 0);
  EXPECT_TRUE(errors.empty()) << "plain text and past the end of the link's line ask nothing";
  TapLine(60, 0);
  engine::Log::RemoveSink(sink);
  EXPECT_TRUE(opened.empty()) << "opened without the grown-ups' check";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("For Grown-Ups"), std::string::npos) << errors[0];
}

TEST_F(TextHyperlinkTest, ALinkThatIsNotAWebAddressNeverReachesTheOpener) {
  auto* label = canvas->Find("Policy")->GetComponent<engine::Text>();
  ASSERT_EQ(label->FindLink(PointAt(60, 2)), "file:///etc/passwd") << "the tap lands on the link";
  TapLine(60, 2);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
