#pragma once
// HorizontalPagedScroll: a horizontal scroll view over a row of equally wide pages. Dragged, or moved
// while one of its arrows is held, it glides to a page when the drag or the press ends: a drag of more
// than a fifth of a page always turns the page in its direction, a shorter one glides back.
//
// Pages are the content's children that are active and take part in layout (no layout element set to
// ignore it). With n pages, page i rests at the horizontal normalised position i / (n - 1); the view
// counts as standing on a page (or at an end) within DELTA of it. Glides run at scrollSpeed normalised
// positions per second, so a shorter way takes less time.
//
// Buttons in InteractableOnlyOnPageSet are usable only while the view rests on a page: a drag or a
// press switches them off, the next glide that completes switches them on again.
//
// The arrows either are ordinary buttons, enabled while there is somewhere to go (animateArrows false),
// or pulsing indicators that take no touches (animateArrows true: both arrows present; the left one is
// drawn mirrored, at negative scale).
//
// Sections: settings; pages; gliding; dragging and arrows; every frame; scroll-through and deletion.
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/ShrinkButton.h"

namespace game {

class HorizontalPagedScroll : public engine::ScrollView {
 public:
  static constexpr float DELTA = 0.001f;
  // A drag further than this fraction of the page spacing turns the page.
  static constexpr float PAGE_TURN_FRACTION = 0.2f;
  // The start step's pauses around switching the view off and on, so the layout is rebuilt.
  static constexpr float START_PAUSE = 0.05f;
  static constexpr float DELETE_TIME = 1;
  static constexpr float ARROW_PULSE_TIME = 1;
  static constexpr float ARROW_REST_SCALE = 0.5f;

  // The page shown when the scene starts; set it before the scene's start point.
  int StartPage = 0;
  // Buttons usable only while the view rests on a page; destroyed ones drop out by themselves.
  std::vector<engine::Ref<engine::Button>> InteractableOnlyOnPageSet;

  // ---- pages ----
  // Recounts the pages, gives each page's aspect ratio fitter its ratio and recomputes the page positions.
  void RefreshLayout();
  // Jumps to a page; an index outside the pages, or a view of one page, leaves the view where it is.
  void SetPage(int _index);
  // Switches later layouts to pages of a fixed width and height.
  void SetCustomSize(float _width, float _height);
  // Pages counted by the last RefreshLayout.
  int PageCount() const { return int(pagePositions.size()); }
  // Where page _index rests (0 at the first page, 1 at the last).
  float PagePosition(int _index) const { return pagePositions.at(size_t(_index)); }

  // ---- scroll-through and deletion ----
  // Sweeps from the last page to the first in _duration seconds; ends when the time is up.
  engine::Task<> ScrollThru(float _duration);
  // Shrinks away and removes the page nearest to the view (input blocked meanwhile); yields the pages left.
  engine::Task<int> DeleteNearestPage();

  // ---- dragging ----
  void OnBeginDrag(engine::PointerEventData& _e) override;
  void OnEndDrag(engine::PointerEventData& _e) override;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> StartStep();
  // ---- pages ----
  static bool IsPage(const engine::GameObject* _child);
  engine::GameObject* PageAt(int _index) const;
  float PageRatio() const;
  // ---- gliding ----
  int GetNearestNegativePage();
  int GetNearestPositivePage();
  int GetNearestPage();
  void ScrollToPage(int _page);
  engine::Tween MovePosition(float _to, float _duration);
  void HandleActiveObjects(bool _active);
  void KillOwnTweens();
  // ---- dragging and arrows ----
  void OnArrowPressedChanged(bool _left, bool _pressed);
  // ---- every frame ----
  void MoveHeldArrow(float _position);
  void ShowArrow(ShrinkButton* _arrow, engine::Sequence& _pulse, bool _usable, float _sign);
  // Suspends the view and wakes it again (its previous activity kept), so its layout is rebuilt.
  void Reactivate();

  // ---- settings ----
  float scrollSpeed = 2;
  engine::ObjectRef<ShrinkButton> left;
  engine::ObjectRef<ShrinkButton> right;
  bool animateArrows = false;
  bool useCurrentRatio = false;
  bool useCustomHeight = false;
  float customHeight = 0;
  bool useCustomWidth = false;
  float customWidth = 0;
  float widthDiff = 0;

  float pageSpacing = 0;
  std::vector<float> pagePositions;
  bool leftPressed = false;
  bool rightPressed = false;
  float dragStartPosition = 0;
  engine::Sequence leftArrow;
  engine::Sequence rightArrow;
  engine::Tween scrollThruTween;
  engine::Ref<ShrinkButton> heardLeft, heardRight;
  int leftToken = 0, rightToken = 0;
};

}  // namespace game
