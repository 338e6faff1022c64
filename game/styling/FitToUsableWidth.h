#pragma once
// FitToUsableWidth: scales a row of controls (a picker and its bar) uniformly so that it fits across the
// usable screen with a margin on each side, never above maxScale. On a 1080-wide usable screen the
// styling pickers reach their full size (thumbnails of 160 units and more); on a narrower one, such as a
// tall phone's 864, they shrink to fit rather than run off the sides. Applied once, on the first frame.
//
//   <FitToUsableWidth width="775" margin="20" maxScale="1.34"/>
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class FitToUsableWidth : public engine::Component {
 public:
  // The scale a row _width units wide takes on a usable screen _usableWidth units wide.
  static float ScaleFor(float _width, float _margin, float _maxScale, float _usableWidth);

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Start() override;

 private:
  float width = 1000;  // the row's own width, unscaled, in design units
  float margin = 20;   // kept free on each side
  float maxScale = 1;
};

}  // namespace game
