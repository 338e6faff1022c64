/*
 * Ties one image of the character to a catalogue entry and drives it from an index that SetIndex,
 * Save, the particle lookup and the bubble count all read. Setup is staged: creation checks the
 * authored data and queues the sheet load, and a load that succeeds queues the step that may
 * restore the session's choice. Reactions to a choice go out through the active scene, so they log
 * and stop when the scene part they need is absent. The bubble tallies are shared by all layers,
 * which is why destruction has to clean them up.
 */
#include "game/styling/ItemLayer.h"

// Sections: authored fields; lifecycle; showing and saving; exclusives and fading; particles; bubbles.

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameScene.h"
#include "game/styling/Category.h"
#include "game/styling/CurrentSession.h"
#include "game/styling/EventItems.h"
#include "game/styling/StylingScene.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

// Compared with the catalogue entry's name in SetIndex, so renaming that entry would drop the
// special layout.
constexpr const char* LIGHTS = "Lights";

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }
std::string Cyan(long long _n) { return Extensions::Color(_n, "cyan"); }

}  // namespace

// ---- authored fields ----

void ItemLayer::Visit(engine::FieldVisitor& _v) {
  // Each string is the name scene files use for the field, so its exact spelling is part of the
  // file format.
  _v.Field("item", item);
  _v.Field("loadOldData", loadOldData);
  _v.Field("particlePositions", particlePositions);
  _v.Field("particlePostionData", particlePostionData);
}

std::string ItemLayer::Where(bool _tinted) const {
  std::string at = AuthoredAt();
  std::string path = Owner() ? Owner()->Path() : std::string("no object");
  return "ItemLayer on " + (_tinted ? Cyan(path) : path) + (at.empty() ? "" : " (" + at + ")");
}

// ---- lifecycle ----

void ItemLayer::Awake() {
  engine::Image* own = GetComponent<engine::Image>();
  if (!own) throw engine::ContentError(Where(false) + " needs an Image on its object");
  image = engine::Ref<engine::Image>(own);
  if (!item.IsSet()) throw engine::ContentError(Where(false) + " names no item catalogue entry (field 'item')");
  try {
    // The entry is held by plain pointer and not owned here. The rethrow adds which layer asked
    // for it, since the catalogue's own message cannot know that.
    data = &game::Item::Get(item.Address);
  } catch (const engine::ContentError& e) {
    throw engine::ContentError(std::string(e.what()) + " (the entry of " + Where(false) + ")");
  }
  if (!data->Stamp()) {
    // Its own copy, so the sprite manager can set this layer's alpha texture without touching other images.
    material = std::make_shared<engine::Material>(*engine::Material::SplitAlpha());
    own->SetMaterial(material);
  }
  if (particlePostionData.IsSet()) {
    auto text = std::static_pointer_cast<engine::TextAsset>(
        engine::Assets::LoadNow(particlePostionData.Address, engine::AssetType::Text));
    engine::IoResult<ParticlePositionTable> table = ParticlePositionTable::Parse(text->Text, particlePostionData.Address);
    if (!table) throw engine::ContentError(text->File + ": " + table.Error().Message + " (named by " + Where(false) + ")");
    // Whether this optional is filled later decides how EmitParticles works: one position looked
    // up per item, or every authored position at once.
    particlePositionIndex = std::move(table).Value();
  }
  // The queued work holds a Ref instead of this, because the layer may be destroyed before the
  // scene runs it; the work then completes without doing anything.
  engine::Ref<ItemLayer> self(this);
  GameScene::RegisterAwakeWork([self]() -> engine::Task<> {
    ItemLayer* layer = self.Get();
    return layer ? layer->AwakeWork() : engine::Task<>::Completed();
  });
}

engine::Task<> ItemLayer::AwakeWork() {
  bool loaded = co_await engine::WhileAlive(this, data->Load());
  // Without sheets for this level the layer never shows its saved choice by itself.
  if (!loaded) co_return;
  engine::Ref<ItemLayer> self(this);
  GameScene::RegisterStartWork([self]() -> engine::Task<> {
    if (ItemLayer* layer = self.Get()) layer->StartWork();
    return engine::Task<>::Completed();
  });
}

void ItemLayer::StartWork() {
  if (loadOldData) SetIndex(CurrentSession().GetSavedLayer(data->Name()));
}

void ItemLayer::OnDestroy() {
  engine::Image* own = image.Get();
  if (material) {
    // The image is cleared only while it still carries this layer's copy, so a material that other
    // code has set since stays in place.
    if (own && own->GetMaterial() == material) own->SetMaterial(nullptr);
    material.reset();
  }
  if (own) engine::TweenManager::KillTweensOf(own->Key());
  engine::Ref<ItemLayer> self(this);
  // A tally stands at 0 or 1 between choices, and a 1 always came from the layer remembered as
  // last. Zeroing it here therefore discards no other layer's choice. The two kinds are checked
  // separately because one layer can be last in both.
  if (lastLayerForMessageNegative == self) {
    lastLayerForMessageNegative.Reset();
    negativeMessageCounter = 0;
  }
  if (lastLayerForMessagePositive == self) {
    lastLayerForMessagePositive.Reset();
    positiveMessageCounter = 0;
  }
}

// ---- showing and saving ----

void ItemLayer::SetIndex(int _value) {
  // Stored before the guard, so Index and Save report the choice even when there is no entry or
  // image to show it with.
  index = _value;
  engine::Image* own = image.Get();
  if (!data || !own) return;
  data->SetItem(own, _value);
  if (data->Name() == LIGHTS) {
    // The lights fill the rectangle the anchors give, whatever the sprite's own size, hanging from the top.
    engine::RectTransform* rt = own->Transform();
    rt->SetPivot({rt->Pivot().x, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
  }
}

void ItemLayer::Save() {
  if (!data) return;
  if (!GameManager::Session) {
    engine::Log::Error(Where() + ": no session to save " + Cyan(data->Name()) + " in");
    return;
  }
  // The key is the entry's name, the same one StartWork reads, so two layers with the same entry
  // would share one saved choice. An index of 0 is stored like any other.
  GameManager::Session->SetSavedLayer(data->Name(), index);
}

// ---- exclusives and fading ----

void ItemLayer::CheckExclusives() {
  // Leaving before the scene is looked up lets layers without exclusives work in scenes that have
  // no category picker.
  if (!data || data->Exclusives().empty()) return;
  IStylingScene* scene = IStylingScene::Active();
  ICategoryBuilder* picker = scene ? scene->CategoryBuilder() : nullptr;
  if (!picker) {
    engine::Log::Error(Where() + ": no category picker in the active scene to clear what " + Cyan(data->Name()) +
                       " excludes");
    return;
  }
  for (const game::Item* excluded : data->Exclusives()) {
    // An excluded item the picker does not offer is logged and skipped, and the remaining ones are
    // still cleared.
    if (Category* c = picker->GetCategory(*excluded)) picker->Reset(*c);
    else engine::Log::Error(Where() + ": " + Cyan(data->Name()) + " excludes " + Cyan(excluded->Name()) +
                            ", which the scene's category picker does not offer");
  }
}

void ItemLayer::SetTransparency(float _alpha) {
  engine::Image* own = image.Get();
  if (!own) return;
  // Two fades on one image would fight, and the one that ends last would win whatever was asked last.
  fade.Kill();
  float from = own->Alpha();
  // Duration follows the distance left, so a fade reversed halfway does not slow down. At 0.6 s
  // per unit, going from 0.75 to 1 takes 0.15 s.
  float duration = COLOR_TRANSITION * std::abs(from - _alpha) / std::abs(ALPHA_DEFAULT - ALPHA_TRANSPARENT);
  // Already at the target: the opacity is set directly and no tween is started.
  if (duration <= 0) {
    own->SetAlpha(_alpha);
    return;
  }
  fade = engine::tweens::DoFade(own, _alpha, duration);
}

// ---- particles ----

void ItemLayer::EmitParticles() {
  const Session& session = CurrentSession();
  if (session.Scene != GameSceneType::Dressup || particlePositions.empty()) return;
  std::vector<engine::Ref<engine::RectTransform>> positions;
  if (particlePositionIndex) {
    // Events use row 0 whatever the level; other modes use the row numbered like the level.
    int rowNumber = session.Type == GameType::Events ? 0 : session.Level;
    std::string table = "particle table " + Cyan(particlePostionData.Address);
    const std::vector<int>* row = particlePositionIndex->Row(rowNumber);
    if (!row) {
      engine::Log::Error(Where() + ": " + table + " has no row " + Cyan(rowNumber) + "; no particles");
      return;
    }
    // Items count from 1 and row entries from 0. With a row of 2, 0, 1, item 3 reads entry 2 and
    // bursts at position 1. The default look, index 0, gives -1 and ends in the error below.
    int token = index - 1;
    if (token < 0 || size_t(token) >= row->size()) {
      engine::Log::Error(Where() + ": row " + Cyan(rowNumber) + " of " + table + " has no position for item " +
                         Cyan(index) + "; no particles");
      return;
    }
    int position = (*row)[size_t(token)];
    // The table and the authored positions come from separate files, so a parsed table can still
    // name a position this layer does not have.
    if (position < 0 || size_t(position) >= particlePositions.size()) {
      engine::Log::Error(Where() + ": " + table + " sends item " + Cyan(index) + " to position " + Cyan(position) +
                         ", but the layer has " + Cyan(static_cast<long long>(particlePositions.size())) +
                         "; no particles");
      return;
    }
    positions.emplace_back(particlePositions[size_t(position)].Get());
  } else {
    positions.reserve(particlePositions.size());
    for (const auto& p : particlePositions) positions.emplace_back(p.Get());
  }
  IDressupScene* scene = IDressupScene::Active();
  if (!scene) {
    engine::Log::Error(Where() + ": no dress-up scene is active to burst particles");
    return;
  }
  scene->EmitParticlesAt(std::move(positions));
}

// ---- bubbles ----

void ItemLayer::CheckForMessage() {
  IDressupScene* scene = IDressupScene::Active();
  if (!scene) {
    engine::Log::Error(Where() + ": no dress-up scene is active to answer the choice");
    return;
  }
  // Runs before any counting, so a choice that earns nothing still removes the bubble on screen.
  scene->ClearAnyMessageBubble();
  // Repeated choices in one layer count once; every second counted choice of a kind earns a bubble.
  bool good = IsItemGoodForThisEvent(index);
  // References, so the code below updates the shared tally of the chosen kind and leaves the other
  // untouched.
  engine::Ref<ItemLayer>& last = good ? lastLayerForMessagePositive : lastLayerForMessageNegative;
  int& counter = good ? positiveMessageCounter : negativeMessageCounter;
  engine::Ref<ItemLayer> self(this);
  // Only the latest layer of the kind is remembered. Good choices in layers A, A, B count 1, stay
  // at 1, then reach 2 and earn a bubble, while A, B, A counts all three.
  if (last == self) return;
  last = self;
  if (++counter < 2) return;
  // The last layer is kept although the count restarts, so another choice of the same kind in it
  // does not begin the next pair.
  counter = 0;
  scene->CreateMessageBubble(good ? MessageType::Positive : MessageType::Negative);
}

}  // namespace game
