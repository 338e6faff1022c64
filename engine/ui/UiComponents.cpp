/*
 * Pairs each UI component class with the string key it is registered under, one call per class,
 * with no state kept here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputBlocker.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScaleFitter.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// GameApp::Prepare reaches this through RegisterAllComponents before it opens the catalogue and
// submits the content check to a worker. That order matters because the check reads the component
// types.
void RegisterUiComponents() {
  // The key is a separate literal, so renaming a class leaves it as it was, while editing the
  // literal changes the name scene files must use.
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<Scrollbar>("Scrollbar");
  ComponentRegistry::Register<ScrollView>("ScrollView");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<AspectRatioFitter>("AspectRatioFitter");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<ScaleFitter>("ScaleFitter");
  ComponentRegistry::Register<ScreenCover>("ScreenCover");
  ComponentRegistry::Register<InputBlocker>("InputBlocker");
}

}  // namespace engine
