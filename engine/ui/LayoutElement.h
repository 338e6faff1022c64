#pragma once
// Overrides what a layout group reads from a child: its minimum, preferred and flexible sizes (a value
// below 0 means "not set": the group uses its default), or leaves the child out of layout altogether.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout; }
  void SetIgnoreLayout(bool _on);

  float MinWidth() const { return minWidth; }
  float MinHeight() const { return minHeight; }
  float PreferredWidth() const { return preferredWidth; }
  float PreferredHeight() const { return preferredHeight; }
  float FlexibleWidth() const { return flexibleWidth; }
  float FlexibleHeight() const { return flexibleHeight; }
  void SetMinWidth(float _v);
  void SetMinHeight(float _v);
  void SetPreferredWidth(float _v);
  void SetPreferredHeight(float _v);
  void SetFlexibleWidth(float _v);
  void SetFlexibleHeight(float _v);

  // The value for an axis (0 width, 1 height).
  float Min(int _axis) const { return _axis == 0 ? minWidth : minHeight; }
  float Preferred(int _axis) const { return _axis == 0 ? preferredWidth : preferredHeight; }
  float Flexible(int _axis) const { return _axis == 0 ? flexibleWidth : flexibleHeight; }

  void Visit(FieldVisitor& _v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
