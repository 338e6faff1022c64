// Sections: settings; pages; gliding; dragging and arrows; every frame; scroll-through and deletion.
#include "game/ui/HorizontalPagedScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphic.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "game/core/CameraManager.h"
#include "game/core/GameScene.h"
#include "game/core/InputBlock.h"
#include "game/ui/Extensions.h"

namespace game {

// ---- settings ----

void HorizontalPagedScroll::Visit(engine::FieldVisitor& _v) {
  engine::ScrollView::Visit(_v);
  _v.Field("scrollSpeed", scrollSpeed);
  _v.Field("left", left);
  _v.Field("right", right);
  _v.Field("animateArrows", animateArrows);
  _v.Field("useCurrentRatio", useCurrentRatio);
  _v.Field("useCustomHeight", useCustomHeight);
  _v.Field("customHeight", customHeight);
  _v.Field("useCustomWidth", useCustomWidth);
  _v.Field("customWidth", customWidth);
  _v.Field("widthDiff", widthDiff);
}

void HorizontalPagedScroll::Awake() {
  engine::ScrollView::Awake();
  engine::Ref<HorizontalPagedScroll> self(this);
  GameScene::RegisterStartWork([self]() -> engine::Task<> {
    if (!self) return engine::Task<>::Completed();  // gone before its scene started
    return self->StartStep();
  });
  if (ShrinkButton* b = left.Get()) {
    heardLeft = b;
    leftToken = b->OnPressedChanged.Subscribe([self](bool _p) { if (self) self->OnArrowPressedChanged(true, _p); });
  }
  if (ShrinkButton* b = right.Get()) {
    heardRight = b;
    rightToken = b->OnPressedChanged.Subscribe([self](bool _p) { if (self) self->OnArrowPressedChanged(false, _p); });
  }
  if (animateArrows) {
    // Indicators only: a touch on them goes to whatever lies below.
    for (ShrinkButton* b : {left.Get(), right.Get()}) {
      if (!b) continue;
      if (auto* g = b->GetComponent<engine::Graphic>()) g->SetRaycastTarget(false);
      if (engine::Graphic* g = b->TargetGraphic()) g->SetRaycastTarget(false);
    }
  }
}

void HorizontalPagedScroll::OnDestroy() {
  KillOwnTweens();
  leftArrow.Kill();
  rightArrow.Kill();
  scrollThruTween.Kill();
  // The arrows may live on after the view.
  if (ShrinkButton* b = heardLeft.Get()) b->OnPressedChanged.Unsubscribe(leftToken);
  if (ShrinkButton* b = heardRight.Get()) b->OnPressedChanged.Unsubscribe(rightToken);
  engine::ScrollView::OnDestroy();
}

// The scene's start point: the layout is settled once the view has been switched off and on, and only
// then can the start page be found.
engine::Task<> HorizontalPagedScroll::StartStep() {
  RefreshLayout();
  engine::Layout::ForceUpdateAll();
  bool wasActive = Owner()->ActiveSelf();
  Owner()->SetActive(false);
  co_await engine::WhileAlive(this, engine::Delay(START_PAUSE));
  Owner()->SetActive(wasActive);
  co_await engine::WhileAlive(this, engine::Delay(START_PAUSE));
  SetPage(StartPage);
}

// ---- pages ----

bool HorizontalPagedScroll::IsPage(const engine::GameObject* _child) {
  // Active by its own flag, so a view that is switched off still counts its pages.
  if (!_child->ActiveSelf()) return false;
  auto* e = _child->GetComponent<engine::LayoutElement>();
  return !(e && e->Enabled() && e->IgnoreLayout());
}

engine::GameObject* HorizontalPagedScroll::PageAt(int _index) const {
  engine::RectTransform* content = Content();
  if (!content || _index < 0) return nullptr;
  int seen = 0;
  for (engine::GameObject* child : content->Owner()->Children())
    if (IsPage(child) && seen++ == _index) return child;
  return nullptr;
}

float HorizontalPagedScroll::PageRatio() const {
  if (useCurrentRatio) return CameraManager::CurrentRatio();
  if (useCustomHeight) {
    if (useCustomWidth) return customWidth / customHeight;
    return (widthDiff + CameraManager::UsableSize().x) / customHeight;
  }
  return CameraManager::SafeRatio();
}

void HorizontalPagedScroll::RefreshLayout() {
  int n = 0;
  if (engine::RectTransform* content = Content()) {
    float ratio = PageRatio();
    for (engine::GameObject* child : content->Owner()->Children()) {
      if (!IsPage(child)) continue;
      ++n;
      if (auto* fitter = child->GetComponent<engine::AspectRatioFitter>()) fitter->SetAspectRatio(ratio);
    }
  }
  // One page (or none) has nowhere to glide: its position is 0 and nothing moves the view.
  pageSpacing = n > 1 ? 1.f / float(n - 1) : 0.f;
  pagePositions.assign(size_t(n), 0.f);
  for (int i = 0; i < n; ++i) pagePositions[size_t(i)] = pageSpacing * float(i);
}

void HorizontalPagedScroll::SetPage(int _index) {
  if (_index < 0 || _index >= PageCount() || PageCount() < 2) return;
  SetHorizontalNormalizedPosition(pagePositions[size_t(_index)]);
}

void HorizontalPagedScroll::SetCustomSize(float _width, float _height) {
  // The screen's ratio would take precedence over any custom size.
  useCurrentRatio = false;
  useCustomHeight = true;
  useCustomWidth = true;
  customWidth = _width;
  customHeight = _height;
}

// ---- gliding ----

int HorizontalPagedScroll::GetNearestNegativePage() {
  float p = HorizontalNormalizedPosition();
  for (int i = PageCount() - 1; i >= 0; --i)
    if (p - pagePositions[size_t(i)] > DELTA) return i;
  return 0;
}

int HorizontalPagedScroll::GetNearestPositivePage() {
  float p = HorizontalNormalizedPosition();
  for (int i = 0; i < PageCount(); ++i)
    if (pagePositions[size_t(i)] - p > DELTA) return i;
  return std::max(0, PageCount() - 1);
}

int HorizontalPagedScroll::GetNearestPage() {
  float p = HorizontalNormalizedPosition();
  int nearest = 0;
  float best = INFINITY;
  for (int i = 0; i < PageCount(); ++i) {
    float d = std::fabs(p - pagePositions[size_t(i)]);
    if (d < best) {  // strictly nearer: on a tie the lower index stays
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

void HorizontalPagedScroll::KillOwnTweens() { engine::TweenManager::KillTweensOf(Key()); }

engine::Tween HorizontalPagedScroll::MovePosition(float _to, float _duration) {
  engine::Ref<HorizontalPagedScroll> self(this);
  return engine::TweenManager::To<float>([self] { return self ? self->HorizontalNormalizedPosition() : 0.f; },
                                         [self](float _p) { if (self) self->SetHorizontalNormalizedPosition(_p); },
                                         _to, _duration)
      .SetTarget(Key());
}

void HorizontalPagedScroll::ScrollToPage(int _page) {
  KillOwnTweens();
  if (PageCount() < 2) {
    HandleActiveObjects(true);
    return;
  }
  float target = pagePositions[size_t(std::clamp(_page, 0, PageCount() - 1))];
  float distance = std::fabs(HorizontalNormalizedPosition() - target);
  // No speed authored means nothing to wait for: the view jumps.
  float duration = scrollSpeed > 0 ? distance / scrollSpeed : 0.f;
  engine::Ref<HorizontalPagedScroll> self(this);
  MovePosition(target, duration).OnComplete([self] { if (self) self->HandleActiveObjects(true); });
}

void HorizontalPagedScroll::HandleActiveObjects(bool _active) {
  std::erase_if(InteractableOnlyOnPageSet, [](const engine::Ref<engine::Button>& _b) { return !_b; });
  // By index: a listener of a button switched here may add buttons to the list.
  for (size_t i = 0; i < InteractableOnlyOnPageSet.size(); ++i)
    if (engine::Button* b = InteractableOnlyOnPageSet[i].Get()) b->SetInteractable(_active);
}

// ---- dragging and arrows ----

void HorizontalPagedScroll::OnBeginDrag(engine::PointerEventData& _e) {
  engine::ScrollView::OnBeginDrag(_e);
  if (!Content()) return;
  KillOwnTweens();
  HandleActiveObjects(false);
  dragStartPosition = HorizontalNormalizedPosition();
}

void HorizontalPagedScroll::OnEndDrag(engine::PointerEventData& _e) {
  engine::ScrollView::OnEndDrag(_e);
  if (!Content()) return;
  float d = HorizontalNormalizedPosition() - dragStartPosition;
  float turn = PAGE_TURN_FRACTION * pageSpacing;
  if (d > turn) ScrollToPage(GetNearestPositivePage());
  else if (d < -turn) ScrollToPage(GetNearestNegativePage());
  else ScrollToPage(GetNearestPage());
}

void HorizontalPagedScroll::OnArrowPressedChanged(bool _left, bool _pressed) {
  bool& pressed = _left ? leftPressed : rightPressed;
  // A button reports a release whenever it is switched off, held or not.
  if (_pressed == pressed) return;
  pressed = _pressed;
  if (!_pressed) {
    // From a resting page a tap thus moves exactly one page.
    ScrollToPage(_left ? GetNearestNegativePage() : GetNearestPositivePage());
    return;
  }
  KillOwnTweens();
  HandleActiveObjects(false);
}

// ---- every frame ----

void HorizontalPagedScroll::Update() {
  float p = HorizontalNormalizedPosition();
  if (leftPressed != rightPressed) {
    MoveHeldArrow(p);
    p = HorizontalNormalizedPosition();
  }
  bool singlePaged = !pagePositions.empty() && pagePositions.size() < 2;
  ShowArrow(left.Get(), leftArrow, !singlePaged && p > DELTA, -1);
  ShowArrow(right.Get(), rightArrow, !singlePaged && p < 1 - DELTA, 1);
}

void HorizontalPagedScroll::MoveHeldArrow(float _position) {
  float step = scrollSpeed * engine::Time::DeltaTime();
  // Stopped at the end rather than pushed past it and sprung back, frame after frame.
  if (leftPressed && _position > 0) SetHorizontalNormalizedPosition(std::max(0.f, _position - step));
  if (rightPressed && _position < 1) SetHorizontalNormalizedPosition(std::min(1.f, _position + step));
}

// _sign is -1 for the left arrow, which is drawn mirrored.
void HorizontalPagedScroll::ShowArrow(ShrinkButton* _arrow, engine::Sequence& _pulse, bool _usable, float _sign) {
  if (!_arrow) return;
  // Written only when it changes: a button told "off" again reports a release and re-tints its labels.
  auto setInteractable = [_arrow](bool _on) {
    if (_arrow->Interactable() != _on) _arrow->SetInteractable(_on);
  };
  if (!animateArrows) {
    setInteractable(_usable);
    return;
  }
  engine::RectTransform* rt = _arrow->Transform();
  if (_usable) {
    if (!_pulse.IsActive()) {
      _pulse = engine::TweenManager::CreateSequence();
      _pulse.Append(engine::tweens::DoScale(rt, _sign, ARROW_PULSE_TIME)).SetLoops(-1, engine::LoopType::Yoyo);
    }
    setInteractable(true);
    return;
  }
  if (_pulse.IsActive()) _pulse.Kill();
  _pulse = {};
  if (_arrow->Interactable()) {
    _arrow->SetInteractable(false);
    // Switching it off springs its target graphic back to full size; on the arrow itself that would
    // undo the rest scale below.
    engine::TweenManager::KillTweensOf(rt->Key());
  }
  engine::Vector3 rest{_sign * ARROW_REST_SCALE, _sign * ARROW_REST_SCALE, _sign * ARROW_REST_SCALE};
  if (rt->LocalScale() != rest) rt->SetLocalScale(rest);
}

// ---- scroll-through and deletion ----

engine::Task<> HorizontalPagedScroll::ScrollThru(float _duration) {
  scrollThruTween.Kill();
  SetHorizontalNormalizedPosition(1);
  scrollThruTween = MovePosition(0, _duration);
  co_await engine::WhileAlive(this, engine::Delay(_duration));
}

void HorizontalPagedScroll::Reactivate() {
  bool wasActive = Owner()->ActiveSelf();
  Owner()->SetActive(false);
  Owner()->SetActive(wasActive);
  // The positions read below need the row laid out without the page.
  engine::Layout::ForceUpdateAll();
}

engine::Task<int> HorizontalPagedScroll::DeleteNearestPage() {
  InputBlock block;  // keys and touches wait until the page is gone and the view has its new layout
  int nearest = GetNearestPage();
  engine::GameObject* page = PageAt(nearest);
  if (!page) {
    engine::Log::Error("Could not get a page: " + Extensions::Color(Owner()->Path(), "cyan") + " has no page " +
                       Extensions::Color(nearest, "cyan"));
    co_return PageCount();
  }
  engine::RectTransform* rt = page->Transform();
  // Its width stays as it is (whatever its anchors make of the size delta); only the height goes.
  engine::tweens::DoSizeDelta(rt, {rt->SizeDelta().x, 0}, DELETE_TIME);
  engine::tweens::DoScale(rt, 0.f, DELETE_TIME);
  engine::Ref<engine::GameObject> shrinking(page);
  co_await engine::WhileAlive(this, engine::Delay(DELETE_TIME));
  if (engine::GameObject* gone = shrinking.Get()) {
    engine::TweenManager::KillTweensOf(gone->Transform()->Key());
    engine::GameObject::DestroyImmediate(gone);
  }
  RefreshLayout();
  Reactivate();
  ScrollToPage(GetNearestPage());
  co_return PageCount();
}

}  // namespace game
