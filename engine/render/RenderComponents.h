#pragma once
namespace engine {
// Registers the drawing components for scene files: Image, RawImage, Text, ParticleSystem, CanvasGroup,
// Canvas and RectMask. The app calls it once at start (tests that load scenes call it too; repeats are
// harmless).
void RegisterRenderComponents();
}  // namespace engine
