/*
 * Stores the sizes a layout group reads through LayoutUtility and asks for a new layout whenever
 * they may have changed. It computes nothing and moves no rectangle itself.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/Layout.h"

namespace engine {

void LayoutElement::Visit(FieldVisitor& _v) {
  _v.Field("ignoreLayout", ignoreLayout);
  _v.Field("minWidth", minWidth);
  _v.Field("minHeight", minHeight);
  _v.Field("preferredWidth", preferredWidth);
  _v.Field("preferredHeight", preferredHeight);
  _v.Field("flexibleWidth", flexibleWidth);
  _v.Field("flexibleHeight", flexibleHeight);
  // Fields written by the visitor bypass the setters, so the request is made here, once for all of
  // them.
  Layout::MarkDirty();
}

// Sizes live outside the rectangles, so each change asks for a new layout.
void LayoutElement::OnEnable() { Layout::MarkDirty(); }
// LayoutUtility skips a disabled element, so the object falls back to its group's totals or to 0
// and its neighbours may have to move.
void LayoutElement::OnDisable() { Layout::MarkDirty(); }
void LayoutElement::SetIgnoreLayout(bool _on) { ignoreLayout = _on; Layout::MarkDirty(); }
void LayoutElement::SetMinWidth(float _v) { minWidth = _v; Layout::MarkDirty(); }
void LayoutElement::SetMinHeight(float _v) { minHeight = _v; Layout::MarkDirty(); }
void LayoutElement::SetPreferredWidth(float _v) { preferredWidth = _v; Layout::MarkDirty(); }
void LayoutElement::SetPreferredHeight(float _v) { preferredHeight = _v; Layout::MarkDirty(); }
void LayoutElement::SetFlexibleWidth(float _v) { flexibleWidth = _v; Layout::MarkDirty(); }
void LayoutElement::SetFlexibleHeight(float _v) { flexibleHeight = _v; Layout::MarkDirty(); }

}  // namespace engine
