/*
 * Fills a scroll view with the privacy policy's text, loaded from a text asset. Once the text has
 * arrived, links that are not web or mail addresses lose their tags, the label gets the result,
 * and the content is sized to it before the scroll position is set. When the scroll content, the
 * asset or the label cannot be had, the error is logged and the task ends normally.
 */
#include "game/ui/PrivacyPolicyPanel.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

constexpr std::string_view OPEN_TAG = "<link=";
constexpr std::string_view CLOSE_TAG = "</link>";
constexpr float CONTENT_MARGIN = 40;  // below the last line, so it does not sit on the view's edge

bool Openable(std::string_view _address) {
  std::string lower(_address.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

}  // namespace

std::string PrivacyPolicyPanel::KeepOpenableLinks(const std::string& _text) {
  std::string out = _text;
  size_t at = 0;
  while ((at = out.find(OPEN_TAG, at)) != std::string::npos) {
    size_t end = out.find('>', at);
    if (end == std::string::npos) break;
    std::string_view address(out.data() + at + OPEN_TAG.size(), end - at - OPEN_TAG.size());
    if (address.size() >= 2 && address.front() == '"' && address.back() == '"')
      address = address.substr(1, address.size() - 2);
    if (Openable(address)) {
      at = end + 1;
      continue;
    }
    engine::Log::Error("Privacy policy: the link " + Extensions::Color(std::string(address), "cyan") +
                       " is not a web or mail address; it is shown as text");
    // The closing tag goes first: it lies further on, so at and end still hold for the second
    // erase. The search then resumes at the same index, where the link's words now begin.
    size_t close = out.find(CLOSE_TAG, end);
    if (close != std::string::npos) out.erase(close, CLOSE_TAG.size());
    out.erase(at, end + 1 - at);
  }
  return out;
}

void PrivacyPolicyPanel::Visit(engine::FieldVisitor& _v) {
  FullscreenPanel::Visit(_v);
  _v.Field("policy", policy);
  _v.Field("policyAsset", policyAsset);
}

engine::Task<> PrivacyPolicyPanel::InitializePanel(std::shared_ptr<FullscreenPanelData>) {
  if (!policy || !policy->Content()) {
    engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + ": the policy has no scroll view content");
    co_return;
  }
  std::shared_ptr<engine::TextAsset> asset;
  try {
    asset = co_await engine::WhileAlive(this, engine::Assets::LoadText(policyAsset.Address));
  } catch (const std::exception& e) {
    // The panel still opens, with its authored text, and can be closed.
    engine::Log::Error(std::string("The privacy policy cannot be read: ") + e.what());
    co_return;
  }
  engine::Text* label = policy->Content()->Owner()->GetComponentInChildren<engine::Text>();
  if (!label) {
    engine::Log::Error(Extensions::Color(Owner()->Path(), "cyan") + ": the policy's content has no label");
    co_return;
  }
  label->SetText(KeepOpenableLinks(asset ? asset->Text : std::string()));
  // The content is as tall as the text, so the view scrolls over all of it and no further.
  engine::RectTransform* content = policy->Content();
  if (label->Owner() == content->Owner()) {
    engine::Vector2 size = content->SizeDelta();
    // Measured after SetText, so the height is that of the new text; the width is kept.
    content->SetSizeDelta({size.x, label->PreferredSize().y + CONTENT_MARGIN});
  }
  policy->SetVerticalNormalizedPosition(1);
}

}  // namespace game
