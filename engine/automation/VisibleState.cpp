/*
 * Reads what components show through a shared list of reader functions, each of which acts only on
 * components of its own type. OfComponent takes the component's own IVisibleState answer first and
 * then runs the readers in list order; OfObject merges those results over all components and works
 * out alpha and interactability itself. Merge only fills gaps, so the order of calls decides which
 * answer wins.
 */
#include "engine/automation/VisibleState.h"

#include <vector>

#include "engine/automation/IVisibleState.h"
#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// The cast also matches classes derived from T, so several readers can answer for one component;
// for any other type the reader leaves the state untouched.
template <class T, class F>
VisibleState::Reader ReaderFor(F _read) {
  return [_read](const Component& _c, VisibleState& _s) {
    if (auto* t = dynamic_cast<const T*>(&_c)) _read(*const_cast<T*>(t), _s);
  };
}

std::vector<VisibleState::Reader>& Readers() {
  static std::vector<VisibleState::Reader> readers = {
      ReaderFor<Text>([](Text& _t, VisibleState& _s) { _s.Text = _t.GetText(); }),
      ReaderFor<Image>([](Image& _i, VisibleState& _s) { _s.Sprite = _i.GetSprite() ? _i.GetSprite()->Name() : ""; }),
      ReaderFor<Graphic>([](Graphic& _g, VisibleState& _s) { _s.Alpha = _g.Alpha(); }),
      ReaderFor<CanvasGroup>([](CanvasGroup& _g, VisibleState& _s) {
        _s.Alpha = _g.Alpha();
        _s.Interactable = _g.Interactable();
      }),
      ReaderFor<Selectable>([](Selectable& _b, VisibleState& _s) { _s.Interactable = _b.IsInteractable(); }),
      ReaderFor<Toggle>([](Toggle& _t, VisibleState& _s) { _s.On = _t.IsOn(); }),
      ReaderFor<Slider>([](Slider& _sl, VisibleState& _s) { _s.Value = _sl.Value(); }),
      ReaderFor<Scrollbar>([](Scrollbar& _sb, VisibleState& _s) { _s.Value = _sb.Value(); }),
      ReaderFor<Dropdown>([](Dropdown& _d, VisibleState& _s) {
        _s.Value = float(_d.Value());
        // Without options the text stays unset, while the value is still reported.
        if (!_d.Options().empty()) _s.Text = _d.Options()[size_t(_d.Value())].Text;
      }),
      // A view that scrolls one way reports that axis as its value.
      ReaderFor<ScrollView>([](ScrollView& _v, VisibleState& _s) {
        Vector2 p = _v.NormalizedPosition();
        _s.ScrollPosition = p;
        // Scrolling both ways, or neither, reports y: a position of (0.2, 0.7) gives 0.7, and 0.2
        // only for a purely horizontal view.
        _s.Value = _v.Horizontal() && !_v.Vertical() ? p.x : p.y;
      }),
  };
  return readers;
}

}  // namespace

// Presence counts, not content: the "" told by an image without a sprite keeps a later component's
// sprite name out.
void VisibleState::Merge(const VisibleState& _o) {
  if (!Text) Text = _o.Text;
  if (!Sprite) Sprite = _o.Sprite;
  if (!Alpha) Alpha = _o.Alpha;
  if (!Interactable) Interactable = _o.Interactable;
  if (!On) On = _o.On;
  if (!Value) Value = _o.Value;
  if (!ScrollPosition) ScrollPosition = _o.ScrollPosition;
}

// Added readers run last, so they can supply missing properties but not replace a built-in answer.
void VisibleState::AddReader(Reader _reader) { Readers().push_back(std::move(_reader)); }

VisibleState VisibleState::OfComponent(const Component& _c) {
  VisibleState s;
  if (auto* self = dynamic_cast<const IVisibleState*>(&_c)) self->DescribeState(s);
  for (const Reader& r : Readers()) {
    // Readers assign without looking, so each gets a fresh state; sharing s would let the last one
    // win.
    VisibleState more;
    r(_c, more);
    s.Merge(more);
  }
  return s;
}

VisibleState VisibleState::OfObject(const GameObject& _o) {
  VisibleState s;
  const Graphic* graphic = nullptr;
  const Selectable* selectable = nullptr;
  for (auto& c : _o.Components()) {
    VisibleState one = OfComponent(*c);
    one.Alpha.reset();  // the object's alpha is worked out below, not taken from one component
    s.Merge(one);
    if (!graphic) graphic = dynamic_cast<const Graphic*>(c.get());
    if (!selectable) selectable = dynamic_cast<const Selectable*>(c.get());
  }
  CanvasGroup::Effect groups = CanvasGroup::Of(&_o);
  // Groups at 0.5 with a graphic at 0.8 give 0.4; without a graphic the factor is 1.
  s.Alpha = groups.Alpha * (graphic ? graphic->Alpha() : 1.f);
  // Replaces any merged answer, so one from IVisibleState or an added reader shows only in the
  // component's state.
  s.Interactable = selectable ? selectable->IsInteractable() : groups.Interactable;
  return s;
}

}  // namespace engine
