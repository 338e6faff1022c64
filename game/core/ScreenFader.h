#pragma once
// ScreenFader: a full-screen coloured layer over everything, faded in or out on request (the cover fades
// in from white). It blocks touches only while a fade runs.
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/core/Singleton.h"

namespace game {

class ScreenFader : public Singleton<ScreenFader> {
 public:
  // Opacity jumps to _from and moves to _to over _duration seconds of game time in _color. The layer
  // takes every touch until the fade ends (until the last one ends when a fade starts during another);
  // the alpha then stays where the fade left it.
  static engine::Task<> Fade(float _from, float _to, float _duration, engine::Color _color);
  static std::string Text();
  static void SetText(const std::string& _text);

  void Visit(engine::FieldVisitor& _v) override;

 private:
  void FindParts();

  engine::ObjectRef<engine::Text> text;
  engine::ObjectRef<engine::CanvasGroup> group;
  engine::ObjectRef<engine::Image> image;
  static inline unsigned fadesStarted = 0;
};

}  // namespace game
