#pragma once
// ScrollViewFix: a scroll view whose vertical scrollbar handle keeps one authored size, however long the
// content, so a long policy text still has a handle a finger can catch. The engine's own sizing runs
// first; this one overwrites it wherever the engine may have written it.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ScrollView.h"

namespace game {

class ScrollViewFix : public engine::ScrollView {
 public:
  void SetLayout() override;
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void UpdateScrollbars() override;

 private:
  void FixHandle();

  float verticalHandleSize = 0.2f;  // a fraction of the scrollbar
};

}  // namespace game
