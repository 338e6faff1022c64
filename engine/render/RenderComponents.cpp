/*
 * Ties the element names used in scene files to the component types that draw. Each string is the
 * key its type is registered under, so renaming one breaks scenes that still use the old name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RawImage.h"
#include "engine/render/RectMask.h"
#include "engine/render/Text.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectMask>("RectMask");
}

}  // namespace engine
