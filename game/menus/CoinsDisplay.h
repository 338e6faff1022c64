#pragma once
// CoinsDisplay: the coin counter placed in scenes and panels. The balance is unlimited, so on its first
// frame the display shows the unlimited sign instead of a number (the amount label is made fully
// transparent, its text left as authored), hides its add button, and narrows itself to fit the usable
// screen: the smaller of desiredWidth and the usable width less SIDE_MARGIN.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"

namespace game {

class CoinsDisplay : public engine::Component {
 public:
  static constexpr float DEFAULT_WIDTH = 200;
  static constexpr float SIDE_MARGIN = 280;  // design units kept free beside the display

  // The width the display takes on a usable screen _usableWidth design units wide.
  static float WidthFor(float _desiredWidth, float _usableWidth);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Start() override;

 private:
  float desiredWidth = DEFAULT_WIDTH;
  engine::ObjectRef<engine::Text> amount;
  engine::ObjectRef<engine::Button> add;
  engine::ObjectRef<engine::Image> infinite;
};

}  // namespace game
