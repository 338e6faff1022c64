#include "game/styling/MessageBubble.h"

// Sections: authored fields; pool notifications; showing; sequences; lifecycle; registration.

#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/assets/Pool.h"
#include "game/assets/SpriteManager.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

constexpr const char* REQUIRES = "MessageBubble requires MessageBubbleData data";

// "Neutral", "Positive", "Negative": the balloon's sprite and the start of the emoticon's.
std::string MessageTypeName(MessageType _type) {
  const auto& names = engine::EnumNames<MessageType>::Names;
  int i = static_cast<int>(_type);
  return i >= 0 && i < int(std::size(names)) ? names[i] : std::to_string(i);
}

// Its own copy of the split-alpha material, so the sheet's alpha texture set on it reaches no other image.
void GiveOwnMaterial(engine::Image* _image, std::shared_ptr<engine::Material>& _material) {
  if (!_image || _material) return;
  _material = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
  _image->SetMaterial(_material);
}

void DropOwnMaterial(engine::Image* _image, std::shared_ptr<engine::Material>& _material) {
  if (_image && _material && _image->GetMaterial() == _material) _image->SetMaterial(nullptr);
  _material.reset();
}

}  // namespace

// ---- authored fields ----

void MessageBubble::Visit(engine::FieldVisitor& _v) {
  _v.Field("group", group);
  _v.Field("bubble", bubble);
  _v.Field("emoticon", emoticon);
  _v.Field("emoticonOutline", emoticonOutline);
  _v.Field("text", text);
  _v.Field("duration", duration);
}

std::string MessageBubble::Where() const {
  return "MessageBubble on " + Extensions::Color(Owner() ? Owner()->Path() : std::string("no object"), "cyan");
}

// ---- pool notifications ----

engine::Task<> MessageBubble::Refuse() {
  engine::Log::Error(REQUIRES);
  return engine::Task<>::FromException(std::invalid_argument(REQUIRES));
}

engine::Task<> MessageBubble::OnSpawn(std::shared_ptr<IPoolableSpawnData> _data) {
  auto record = std::dynamic_pointer_cast<MessageBubbleData>(_data);
  if (!record) return Refuse();
  data = std::move(record);
  ResetPlacement();
  // Still inactive: the bubble is invisible before anything of it can be drawn.
  if (group) group->SetAlpha(0);
  GenerateContent(*data);
  return engine::Task<>::Completed();
}

engine::Task<> MessageBubble::OnPostSpawn(std::shared_ptr<IPoolableSpawnData> _data) {
  auto record = std::dynamic_pointer_cast<MessageBubbleData>(_data);
  if (!record) return Refuse();
  data = std::move(record);
  NewSequence();
  AppendShowAndLeave(data);
  return engine::Task<>::Completed();
}

engine::Task<> MessageBubble::OnPreDespawn() {
  // Taken back by the pool. When that is not the bubble's own leaving (its owner brought it back early,
  // before its scene goes), the running sequence must not fade it, call OnDespawn and hand it back a
  // second time: the pool would then hold it twice and give it to two callers.
  seq.Kill();
  return engine::Task<>::Completed();
}

// ---- showing ----

void MessageBubble::TransitionInto(std::shared_ptr<MessageBubbleData> _data) {
  if (!_data) {
    engine::Log::Error(REQUIRES);
    return;
  }
  data = _data;
  engine::Ref<MessageBubble> self(this);
  NewSequence();
  AppendFade(0);
  seq.AppendCallback([self, _data] {
    if (!self) return;
    // A bubble moved to a new parent sits at its origin.
    self->ResetPlacement();
    self->GenerateContent(*_data);
  });
  AppendShowAndLeave(std::move(_data));
}

void MessageBubble::End() {
  NewSequence();
  AppendFade(0);
  if (data) {
    engine::Ref<MessageBubble> self(this);
    seq.AppendCallback([self, d = data] {
      if (self) self->Leave(d);
    });
  }
}

void MessageBubble::ResetPlacement() {
  engine::RectTransform* rt = Transform();
  rt->SetLocalScale({1, 1, 1});
  rt->SetLocalPosition({0, 0, 0});
}

void MessageBubble::GenerateContent(const MessageBubbleData& _data) {
  GiveOwnMaterial(bubble.Get(), bubbleMaterial);
  GiveOwnMaterial(emoticon.Get(), emoticonMaterial);
  GiveOwnMaterial(emoticonOutline.Get(), emoticonOutlineMaterial);

  std::string type = MessageTypeName(_data.Type);
  if (bubble) SpriteManager::SetSprite(bubble.Get(), ATLAS, type);
  if (text) text->SetText(_data.Message);
  bool face = _data.Type != MessageType::Neutral;
  if (emoticonOutline) emoticonOutline->Owner()->SetActive(face);
  // A neutral bubble leaves the emoticon as it was: it is hidden with its outline.
  if (!face) return;
  std::string sprite = type + std::to_string(_data.EmoticonIndex);
  if (emoticon) SpriteManager::SetSprite(emoticon.Get(), ATLAS, sprite);
  if (engine::Image* outline = emoticonOutline.Get()) {
    // The outline takes the sprite's size and pivot but stays where the template put it.
    engine::Vector2 at = outline->Transform()->AnchoredPosition();
    SpriteManager::SetSprite(outline, ATLAS, sprite);
    outline->Transform()->SetAnchoredPosition(at);
  }
  if (engine::Image* front = emoticon.Get()) {
    front->Transform()->SetSizeDelta({0, 0});
    front->Transform()->SetAnchoredPosition(EMOTICON_OFFSET);
  }
}

// ---- sequences ----

engine::Sequence& MessageBubble::NewSequence() {
  seq.Kill();
  seq = engine::TweenManager::CreateSequence();
  seq.SetTarget(Key());
  return seq;
}

void MessageBubble::AppendFade(float _to) {
  if (group)
    seq.Append(engine::tweens::DoFade(group.Get(), _to, FADE_TIME));
  else
    seq.AppendInterval(FADE_TIME);  // no group to fade: the bubble still keeps its timing
}

void MessageBubble::AppendShowAndLeave(std::shared_ptr<MessageBubbleData> _data) {
  AppendFade(1);
  seq.AppendInterval(duration);
  AppendFade(0);
  engine::Ref<MessageBubble> self(this);
  seq.AppendCallback([self, d = std::move(_data)] {
    if (self) self->Leave(d);
  });
}

void MessageBubble::Leave(const std::shared_ptr<MessageBubbleData>& _data) {
  engine::Ref<MessageBubble> self(this);
  if (_data->OnDespawn) {
    // A copy: the owner's callback may replace the record's own while it runs.
    std::function<void()> onDespawn = _data->OnDespawn;
    engine::Guard::Call(onDespawn, [self] {
      return "OnDespawn of " + (self ? self->Where() : std::string("a message bubble"));
    });
    if (!self) return;  // its owner destroyed it
  }
  Pool* pool = _data->Pool.Get();
  if (!pool) {
    // A pool that is gone takes nothing back; a bubble given none at all is a caller's mistake.
    if (_data->Pool.Id().IsNone()) engine::Log::Error(Where() + " was given no pool to go back to");
    return;
  }
  pool->Despawn(Owner()).Forget();
}

// ---- lifecycle ----

void MessageBubble::Awake() {
  std::string missing;
  for (auto [name, set] : {std::pair{"group", bool(group)}, std::pair{"bubble", bool(bubble)},
                           std::pair{"emoticon", bool(emoticon)}, std::pair{"emoticonOutline", bool(emoticonOutline)},
                           std::pair{"text", bool(text)}})
    if (!set) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (!missing.empty())
    engine::Log::Error("MessageBubble has no " + missing + AuthoredSuffix() + ": the bubble shows without them");
}

void MessageBubble::OnDestroy() {
  seq.Kill();
  DropOwnMaterial(bubble.Get(), bubbleMaterial);
  DropOwnMaterial(emoticon.Get(), emoticonMaterial);
  DropOwnMaterial(emoticonOutline.Get(), emoticonOutlineMaterial);
}

// ---- registration ----

void RegisterMessageBubble() { engine::ComponentRegistry::Register<MessageBubble>("MessageBubble"); }

}  // namespace game
