#pragma once
namespace engine {
// Registers the controls and layout components for scene files under their type names: Button, Toggle,
// ToggleGroup, Slider, Scrollbar, ScrollView, Dropdown, HorizontalLayoutGroup, VerticalLayoutGroup,
// LayoutElement, AspectRatioFitter, ContentSizeFitter and InputBlocker. The app calls it once at start;
// repeats are harmless.
void RegisterUiComponents();
}  // namespace engine
