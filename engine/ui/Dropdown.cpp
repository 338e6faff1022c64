// Sections: options and value; opening and closing; building the list (blocker, list, items).
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

GameObject* Stretched(const char* _name, GameObject* _parent) {
  GameObject* o = GameObject::Create(_name, _parent);
  o->Transform()->Stretch();
  return o;
}

// Object names are path elements: a "/" in an option's text must not split the path.
std::string ItemName(const std::string& _text, int _index) {
  if (_text.empty()) return "Item " + std::to_string(_index);
  std::string n = _text;
  std::replace(n.begin(), n.end(), '/', '-');
  return n;
}

}  // namespace

// --- options and value ---

void Dropdown::Visit(FieldVisitor& _v) {
  Selectable::Visit(_v);
  _v.Field("captionText", captionText);
  _v.Field("options", options);
  _v.Field("value", value);
  _v.Field("itemHeight", itemHeight);
  _v.Field("maxListHeight", maxListHeight);
  _v.Field("listColor", listColor);
  _v.Field("itemColor", itemColor);
  _v.Field("selectedColor", selectedColor);
}

void Dropdown::Awake() {
  Selectable::Awake();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

int Dropdown::Clamped(int _index) const {
  if (options.empty()) return 0;
  return std::clamp(_index, 0, int(options.size()) - 1);
}

void Dropdown::Set(int _index, bool _notify) {
  int v = Clamped(_index);
  if (v == value) return;
  value = v;
  RefreshShownValue();
  if (_notify) OnValueChanged.Invoke(value);
}

void Dropdown::SetOptions(std::vector<DropdownOption> _options) {
  options = std::move(_options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& _texts) {
  for (const std::string& t : _texts) options.push_back({t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  value = Clamped(value);
  if (Text* t = captionText.Get()) t->SetText(options.empty() ? std::string() : options[size_t(value)].Text);
}

void Dropdown::SetCaptionText(Text* _t) {
  captionText = _t;
  RefreshShownValue();
}

// --- opening and closing ---

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Show();
}

void Dropdown::Show() {
  if (expanded || options.empty() || !IsActiveAndEnabled() || !IsInteractable()) return;
  Scene* scene = Owner()->GetScene();
  blocker = BuildBlocker(scene);
  list = BuildList(scene);
  expanded = true;
}

void Dropdown::Hide() {
  if (GameObject* l = list.Get()) GameObject::Destroy(l);
  if (GameObject* b = blocker.Get()) GameObject::Destroy(b);
  list.Reset();
  blocker.Reset();
  expanded = false;
}

void Dropdown::Choose(int _index) {
  // Hidden first: a listener may open another list, or destroy this drop-down.
  Ref<Dropdown> self(this);
  Hide();
  if (self) SetValue(_index);
}

// --- building the list ---

GameObject* Dropdown::BuildBlocker(Scene* _scene) {
  GameObject* b = GameObject::CreateInScene("Dropdown Blocker", _scene);
  b->AddComponent<Canvas>()->SetSortingOrder(LIST_SORTING_ORDER - 1);
  b->Transform()->Stretch();
  b->AddComponent<Graphic>()->SetColor(Color::Clear());
  // Owned by the drop-down: the event drops the listener once the drop-down is gone.
  b->AddComponent<Button>()->OnClick.AddListener(this, [this] { Hide(); });
  return b;
}

// Below the drop-down, as wide as it; above it when it fits there and not below.
GameObject* Dropdown::BuildList(Scene* _scene) {
  Vector2 corners[4];
  Transform()->GetWorldCorners(corners);
  float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[2].x, corners[3].x);
  float bottom = std::min(corners[0].y, corners[3].y), top = std::max(corners[1].y, corners[2].y);
  float height = std::min(itemHeight * float(options.size()), maxListHeight);
  bool above = bottom - height < 0 && top + height <= Screen::CanvasSize().y;

  GameObject* root = GameObject::CreateInScene("Dropdown List", _scene);
  root->AddComponent<Canvas>()->SetSortingOrder(LIST_SORTING_ORDER);
  RectTransform* rt = root->Transform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, above ? 0.f : 1.f});
  rt->SetSizeDelta({right - left, height});
  rt->SetAnchoredPosition({left, above ? top : bottom});
  // Flat images: a bare graphic takes touches but draws nothing, and the open list must hide what it covers.
  root->AddComponent<Image>()->SetColor(listColor);

  GameObject* viewport = Stretched("Viewport", root);
  viewport->AddComponent<RectMask>();
  viewport->AddComponent<Graphic>()->SetColor(Color::Clear());
  GameObject* content = GameObject::Create("Content", viewport);
  RectTransform* crt = content->Transform();
  crt->SetAnchorMin({0, 1});
  crt->SetAnchorMax({1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, itemHeight * float(options.size())});
  crt->SetAnchoredPosition({0, 0});
  for (int i = 0; i < int(options.size()); ++i) AddItem(content, i);

  auto* view = root->AddComponent<ScrollView>();
  view->SetContent(crt);
  view->SetViewport(viewport->Transform());
  view->SetHorizontal(false);
  view->SetMovement(MovementType::Clamped);
  ScrollToChosen(view, height);
  return root;
}

void Dropdown::AddItem(GameObject* _content, int _index) {
  GameObject* item = GameObject::Create(ItemName(options[size_t(_index)].Text, _index), _content);
  RectTransform* rt = item->Transform();
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, itemHeight});
  rt->SetAnchoredPosition({0, -itemHeight * float(_index)});
  auto* background = item->AddComponent<Image>();
  background->SetColor(itemColor);

  auto* check = Stretched("Item Checkmark", item)->AddComponent<Image>();
  check->SetColor(selectedColor);
  check->SetRaycastTarget(false);

  GameObject* labelObject = Stretched("Item Label", item);
  labelObject->Transform()->SetSizeDelta({-40, 0});  // a margin of 20 each side
  auto* label = labelObject->AddComponent<Text>();
  label->SetRaycastTarget(false);
  label->SetText(options[size_t(_index)].Text);
  label->SetVerticalAlignment(VerticalAlign::Middle);
  if (Text* caption = captionText.Get()) {
    label->SetFont(caption->Font());
    label->SetFontSize(caption->FontSize());
    label->SetColor(caption->GetColor());
  } else {
    label->SetColor(Color::Black());
  }

  auto* toggle = item->AddComponent<Toggle>();
  toggle->SetTargetGraphic(background);
  toggle->SetCheckGraphic(check);
  toggle->SetIsOnWithoutNotify(_index == value);
  // Any change is a tap on the item: the chosen one flips off, the others on.
  toggle->OnValueChanged.AddListener(this, [this, _index](bool) { Choose(_index); });
}

// Opens with the chosen item in the middle of the list, as far as the ends allow.
void Dropdown::ScrollToChosen(ScrollView* _view, float _viewHeight) {
  float total = itemHeight * float(options.size());
  float hidden = total - _viewHeight;
  if (hidden <= 0) return;
  float fromTop = std::clamp(itemHeight * float(value) - (_viewHeight - itemHeight) * 0.5f, 0.f, hidden);
  _view->SetVerticalNormalizedPosition(1 - fromTop / hidden);
}

}  // namespace engine
