/*
 * Ties the privacy-related component types to the string names they are registered under.
 */
#include "game/ui/PrivacyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/AdsManager.h"
#include "game/ui/AgePanel.h"
#include "game/ui/GrownUpsCheck.h"
#include "game/ui/GrownUpsLink.h"
#include "game/ui/PrivacyPolicyPanel.h"
#include "game/ui/PrivacySettingsPanel.h"
#include "game/ui/WithdrawPanel.h"

namespace game {

// Each string is spelled exactly like its type. A renamed class can keep its old string here, so
// that whatever looks the component up by name still finds it.
void RegisterPrivacyComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<AdsManager>("AdsManager");
  ComponentRegistry::Register<AgePanel>("AgePanel");
  ComponentRegistry::Register<PrivacySettingsPanel>("PrivacySettingsPanel");
  ComponentRegistry::Register<PrivacyPolicyPanel>("PrivacyPolicyPanel");
  ComponentRegistry::Register<WithdrawPanel>("WithdrawPanel");
  ComponentRegistry::Register<GrownUpsCheck>("GrownUpsCheck");
  ComponentRegistry::Register<GrownUpsLink>("GrownUpsLink");
}

}  // namespace game
