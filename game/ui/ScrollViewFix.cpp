/*
 * The hooks that may resize the handle call the engine's version before FixHandle; in the reverse
 * order the engine's size could win.
 */
#include "game/ui/ScrollViewFix.h"

namespace game {

void ScrollViewFix::Visit(engine::FieldVisitor& _v) {
  engine::ScrollView::Visit(_v);
  _v.Field("verticalHandleSize", verticalHandleSize);
}

void ScrollViewFix::Awake() {
  engine::ScrollView::Awake();
  FixHandle();
}

void ScrollViewFix::OnEnable() {
  engine::ScrollView::OnEnable();
  FixHandle();
}

void ScrollViewFix::SetLayout() {
  engine::ScrollView::SetLayout();
  FixHandle();
}

void ScrollViewFix::LateUpdate() {
  engine::ScrollView::LateUpdate();
  FixHandle();
}

void ScrollViewFix::UpdateScrollbars() {
  engine::ScrollView::UpdateScrollbars();
  FixHandle();
}

void ScrollViewFix::FixHandle() {
  // A view without a vertical scrollbar is left alone; 0.2 makes the handle a fifth of the bar.
  if (engine::Scrollbar* bar = VerticalScrollbar()) bar->SetSize(verticalHandleSize);
}

}  // namespace game
