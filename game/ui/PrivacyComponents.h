#pragma once
// Registers the age gate, the privacy panels, the ads manager and the grown-ups' check under their names.
namespace game {
void RegisterPrivacyComponents();
}
