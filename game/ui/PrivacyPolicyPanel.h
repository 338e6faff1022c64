#pragma once
// PrivacyPolicyPanel: the privacy policy, a text asset shown in a scrolling rich-text label, from the top.
// Its links open behind the grown-ups' check (a GrownUpsLink on the label); a link whose address is not
// a web or mail address is shown as plain text and logged, so it can never be tapped.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/ui/FullscreenPanel.h"
#include "game/ui/ScrollViewFix.h"

namespace game {

class PrivacyPolicyPanel : public FullscreenPanel {
 public:
  // The text with every link that is not http, https or mailto turned into its plain words.
  static std::string KeepOpenableLinks(const std::string& _text);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  engine::Task<> InitializePanel(std::shared_ptr<FullscreenPanelData> _data) override;

 private:
  engine::ObjectRef<ScrollViewFix> policy;
  engine::AssetRef policyAsset;
};

}  // namespace game
