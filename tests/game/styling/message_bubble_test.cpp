// Speech bubbles spawned from a real pool and template: the content per type and emoticon, the fades and
// the stay, the way back to the pool, TransitionInto and End (OnDespawn once per finished sequence),
// reuse with the same material copies, refused records, and templates or records that lack something.
#include "game/styling/MessageBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "StylingFixture.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Text.h"
#include "game/assets/Pool.h"

using engine::GameObject;
using game::MessageBubble;
using game::MessageBubbleData;
using game::MessageType;

namespace {

constexpr float DURATION = 1.f;
constexpr int FADE_FRAMES = 12;  // MessageBubble::FADE_TIME at 60 frames a second
constexpr int STAY_FRAMES = 60;  // DURATION
constexpr int MARGIN = 2;        // frames either side of a step's end

// A bubble as the game's templates build it: the group on the root, the balloon with its text, and the
// emoticon stretched over its outline, which sits at (-250, 120) beside the balloon.
const char* const TEMPLATE = R"(<Template><Object name="Message Bubble">
  <RectTransform sizeDelta="640 280"/>
  <CanvasGroup alpha="0" interactable="false" blocksRaycasts="false"/>
  <MessageBubble group="Message Bubble" bubble="Message Bubble/Bubble" text="Message Bubble/Bubble/Text"
                 emoticonOutline="Message Bubble/Emoticon Outline"
                 emoticon="Message Bubble/Emoticon Outline/Emoticon" duration="1"/>
  <Object name="Bubble">
    <Image raycastTarget="false"/>
    <Object name="Text">
      <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-24 -70"/>
      <Text text="" raycastTarget="false"/>
    </Object>
  </Object>
  <Object name="Emoticon Outline">
    <RectTransform anchoredPosition="-250 120" sizeDelta="128 128"/>
    <Image color="#FFFFFFFF" raycastTarget="false"/>
    <Object name="Emoticon">
      <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
      <Image raycastTarget="false"/>
    </Object>
  </Object>
</Object></Template>)";

// What one record's OnDespawn saw.
struct Departure {
  int Calls = 0;
  bool WasActive = false;   // the bubble was still out when it was told
  bool WasParked = false;
};

class MessageBubbleTest : public StylingFixture {
 protected:
  void SetUp() override {
    StylingFixture::SetUp();
    game::RegisterMessageBubble();
    std::vector<std::string> sprites = {"Neutral", "Positive", "Negative"};
    for (const char* family : {"Positive", "Negative"})
      for (int i = 1; i <= 5; ++i) sprites.push_back(family + std::to_string(i));
    AddSheet("Runtime0", sprites);
    Write("templates/Message Bubble.xml", TEMPLATE);
    AddAsset("Message Bubble", "Template", "templates/Message Bubble.xml");
    Write("templates/Bare Bubble.xml", R"(<Template><Object name="Bare Bubble"><MessageBubble duration="1"/></Object></Template>)");
    AddAsset("Bare Bubble", "Template", "templates/Bare Bubble.xml");
    StartWithSprites();
    LoadAtlas("Runtime", {{"Runtime0", "Runtime0A"}});
    pool = MakePool("Message Bubbles", "Message Bubble");
    parent = GameObject::Create("Message Parent");
  }

  static game::Pool* MakePool(const std::string& _name, const std::string& _address) {
    GameObject* o = GameObject::Create(_name);
    o->SetActive(false);
    auto* p = o->AddComponent<game::Pool>();
    p->reference.Address = _address;
    o->SetActive(true);
    return p;
  }

  // A record of this pool whose OnDespawn reports to _seen.
  std::shared_ptr<MessageBubbleData> Data(MessageType _type, const std::string& _message, int _emoticon,
                                          Departure* _seen = nullptr) {
    auto d = std::make_shared<MessageBubbleData>();
    d->Type = _type;
    d->Message = _message;
    d->EmoticonIndex = _emoticon;
    d->Pool = pool;
    if (_seen) {
      game::Pool* p = pool;
      d->OnDespawn = [this, _seen, p] {
        ++_seen->Calls;
        _seen->WasActive = last && last->ActiveSelf();
        _seen->WasParked = last && last->Parent() == p->Owner();
      };
    }
    return d;
  }

  MessageBubble* Spawn(std::shared_ptr<game::IPoolableSpawnData> _data, game::Pool* _pool = nullptr) {
    auto t = (_pool ? _pool : pool)->Spawn(parent, std::move(_data));
    Finish(t);
    EXPECT_FALSE(t.IsFailed());
    last = t.IsFailed() ? nullptr : t.Result();
    return last ? last->GetComponent<MessageBubble>() : nullptr;
  }

  static engine::Image* ImageAt(MessageBubble* _b, const std::string& _path) {
    return _b->Owner()->Find(_path)->GetComponent<engine::Image>();
  }
  static float Alpha(MessageBubble* _b) { return _b->GetComponent<engine::CanvasGroup>()->Alpha(); }
  static std::string TextOf(MessageBubble* _b) {
    return _b->Owner()->Find("Bubble/Text")->GetComponent<engine::Text>()->GetText();
  }
  bool Parked(MessageBubble* _b) const {
    return !_b->Owner()->ActiveSelf() && _b->Owner()->Parent() == pool->Owner();
  }

  game::Pool* pool = nullptr;
  GameObject* parent = nullptr;
  GameObject* last = nullptr;  // the object the last spawn returned
};

// ---- content ----

// One bubble walked through three contents: a neutral one in between hides the outline (and the
// emoticon with it) without touching the emoticon's picture.
TEST_F(MessageBubbleTest, ContentFollowsTheTypeAndTheEmoticonIndex) {
  struct Step {
    MessageType Type;
    int Index;
    const char* Balloon;
    bool Outline;
    const char* Emoticon;
  };
  const Step steps[] = {
      {MessageType::Positive, 3, "Positive", true, "Positive3"},
      {MessageType::Neutral, 4, "Neutral", false, "Positive3"},
      {MessageType::Negative, 5, "Negative", true, "Negative5"},
  };
  MessageBubble* b = nullptr;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.Balloon) + " " + std::to_string(s.Index));
    engine::LogCapture log;
    std::string message = std::string("Line for ") + s.Balloon;
    if (!b) {
      b = Spawn(Data(s.Type, message, s.Index));
      ASSERT_TRUE(b);
    } else {
      b->TransitionInto(Data(s.Type, message, s.Index));
      Frames(FADE_FRAMES + MARGIN);  // the content changes once the bubble has faded out
    }
    engine::Image* outline = ImageAt(b, "Emoticon Outline");
    engine::Image* emoticon = ImageAt(b, "Emoticon Outline/Emoticon");
    EXPECT_EQ(SpriteOf(ImageAt(b, "Bubble")), s.Balloon);
    EXPECT_EQ(TextOf(b), message);
    EXPECT_EQ(outline->Owner()->ActiveSelf(), s.Outline);
    EXPECT_EQ(SpriteOf(emoticon), s.Emoticon);
    if (s.Outline) {
      EXPECT_EQ(SpriteOf(outline), s.Emoticon);
    }
    // The outline takes the sprite's size but stays where the template put it; the emoticon fills it,
    // offset by (4, -4).
    EXPECT_EQ(outline->Transform()->AnchoredPosition(), engine::Vector2(-250, 120));
    EXPECT_EQ(outline->Transform()->SizeDelta(), outline->GetSprite()->Size());
    EXPECT_EQ(emoticon->Transform()->SizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(emoticon->Transform()->AnchoredPosition(), MessageBubble::EMOTICON_OFFSET);
    EXPECT_FALSE(log.Contains("not found")) << "no sprite is asked for that the type does not use";
  }
}

// ---- timing and the way back ----

TEST_F(MessageBubbleTest, FadesInStaysFadesOutAndIsBackInItsPoolAfterDurationAndTwoFades) {
  Departure seen;
  MessageBubble* b = Spawn(Data(MessageType::Positive, "Lovely!", 1, &seen));
  ASSERT_TRUE(b);
  EXPECT_EQ(Alpha(b), 0.f) << "spawned invisible";
  Frames(FADE_FRAMES / 2);
  EXPECT_GT(Alpha(b), 0.f);
  EXPECT_LT(Alpha(b), 1.f);
  Frames(FADE_FRAMES / 2 + MARGIN);
  EXPECT_EQ(Alpha(b), 1.f);
  Frames(STAY_FRAMES + FADE_FRAMES - 2 * MARGIN);
  EXPECT_GT(Alpha(b), 0.f) << "still fading out";
  EXPECT_EQ(seen.Calls, 0);
  EXPECT_FALSE(Parked(b));
  Frames(2 * MARGIN);
  EXPECT_EQ(seen.Calls, 1);
  EXPECT_TRUE(seen.WasActive && !seen.WasParked) << "told before it is returned";
  EXPECT_TRUE(Parked(b));
  EXPECT_EQ(pool->Parked(), 1u);
  Frames(STAY_FRAMES);
  EXPECT_EQ(seen.Calls, 1);
}

TEST_F(MessageBubbleTest, TransitionIntoWhileFadingInFadesOutFirstAndTheFirstRecordIsNotTold) {
  Departure first, second;
  MessageBubble* b = Spawn(Data(MessageType::Positive, "first", 2, &first));
  ASSERT_TRUE(b);
  Frames(FADE_FRAMES / 2);
  float before = Alpha(b);
  ASSERT_GT(before, 0.f);
  // Moved under another parent on the way, as the level select does with its bubble.
  GameObject* other = GameObject::Create("Level 2");
  other->Transform()->SetAnchoredPosition({300, -200});
  b->Owner()->SetParent(other, true);
  b->Transform()->SetLocalScale({2, 2, 1});
  b->TransitionInto(Data(MessageType::Negative, "second", 4, &second));
  Frames(1);
  EXPECT_LT(Alpha(b), before) << "a fade-out first, from where the fade-in was";
  Frames(FADE_FRAMES / 2);
  EXPECT_EQ(TextOf(b), "first") << "the old content fades out";
  Frames(FADE_FRAMES / 2 + MARGIN - 1);
  EXPECT_EQ(TextOf(b), "second");
  EXPECT_EQ(SpriteOf(ImageAt(b, "Bubble")), "Negative");
  EXPECT_EQ(b->Transform()->LocalPosition(), engine::Vector3(0, 0, 0)) << "at its new parent's origin";
  EXPECT_EQ(b->Transform()->LocalScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(b->Data()->Message, "second");
  // Fade in, stay, fade out: then only the second record is told.
  Frames(FADE_FRAMES + STAY_FRAMES + FADE_FRAMES - 2 * MARGIN);
  EXPECT_FALSE(Parked(b));
  Frames(2 * MARGIN);
  EXPECT_TRUE(Parked(b));
  EXPECT_EQ(first.Calls, 0);
  EXPECT_EQ(second.Calls, 1);
}

// End during the stay fades out in one fade time; a second End during that fade starts the fade again,
// and the record is still told once, when the last fade ends.
TEST_F(MessageBubbleTest, EndLeavesAfterOneFadeAndASecondEndRestartsItTellingOnce) {
  for (int ends : {1, 2}) {
    SCOPED_TRACE(std::to_string(ends) + " End calls");
    Departure seen;
    MessageBubble* b = Spawn(Data(MessageType::Positive, "bye", 1, &seen));
    ASSERT_TRUE(b);
    Frames(FADE_FRAMES + STAY_FRAMES / 2);
    ASSERT_EQ(Alpha(b), 1.f);
    b->End();
    if (ends == 2) {
      Frames(FADE_FRAMES / 2);
      float half = Alpha(b);
      b->End();
      Frames(1);
      EXPECT_LE(Alpha(b), half) << "from the current alpha, not from 1";
      Frames(FADE_FRAMES / 2 + MARGIN - 1);
      EXPECT_FALSE(Parked(b)) << "the first End's fade was replaced";
      EXPECT_EQ(seen.Calls, 0);
      Frames(FADE_FRAMES / 2 - 2 * MARGIN);
    } else {
      Frames(FADE_FRAMES - MARGIN);
    }
    EXPECT_EQ(seen.Calls, 0);
    EXPECT_FALSE(Parked(b));
    Frames(2 * MARGIN);
    EXPECT_EQ(seen.Calls, 1);
    EXPECT_TRUE(Parked(b));
    Frames(STAY_FRAMES + 2 * FADE_FRAMES);
    EXPECT_EQ(seen.Calls, 1) << "the spawn's own stay never ends it again";
    EXPECT_EQ(pool->Parked(), 1u);
  }
}

// The owner takes its bubble back before its scene goes: the bubble's own sequence must not return it
// a second time, or the pool would hand one object to two callers.
TEST_F(MessageBubbleTest, ABubbleTakenBackEarlyByItsPoolIsNotReturnedAgain) {
  Departure seen;
  MessageBubble* b = Spawn(Data(MessageType::Negative, "hmm", 2, &seen));
  ASSERT_TRUE(b);
  Frames(FADE_FRAMES + STAY_FRAMES / 2);
  auto back = pool->Despawn(b->Owner());
  Finish(back);
  Frames(2 * FADE_FRAMES + STAY_FRAMES);
  EXPECT_EQ(pool->Parked(), 1u);
  EXPECT_EQ(seen.Calls, 0) << "its sequence was stopped, so it never ended";
  MessageBubble* one = Spawn(Data(MessageType::Neutral, "one", 1));
  EXPECT_EQ(one, b);
  EXPECT_EQ(Alpha(b), 0.f) << "taken back while shown, it still comes out invisible";
  MessageBubble* two = Spawn(Data(MessageType::Neutral, "two", 1));
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
}

// ---- reuse and materials ----

TEST_F(MessageBubbleTest, ASecondRequestReusesTheBubbleWithFreshContentAndTheSameMaterials) {
  MessageBubble* b = Spawn(Data(MessageType::Positive, "first", 2));
  ASSERT_TRUE(b);
  engine::Image* images[] = {ImageAt(b, "Bubble"), ImageAt(b, "Emoticon Outline"), ImageAt(b, "Emoticon Outline/Emoticon")};
  std::shared_ptr<engine::Material> materials[3];
  for (int i = 0; i < 3; ++i) {
    materials[i] = images[i]->GetMaterial();
    ASSERT_TRUE(materials[i]);
    EXPECT_NE(materials[i], engine::Material::SplitAlpha()) << "a copy, not the shared material";
    EXPECT_TRUE(materials[i]->HasTexture(engine::Material::ALPHA_TEX)) << "the sheet's alpha reached the copy";
  }
  EXPECT_NE(materials[0], materials[1]);
  EXPECT_NE(materials[1], materials[2]);
  Frames(2 * FADE_FRAMES + STAY_FRAMES + MARGIN);
  ASSERT_TRUE(Parked(b));
  b->Transform()->SetLocalPosition({75, 20, 0});  // parked somewhere under the pool

  MessageBubble* again = Spawn(Data(MessageType::Neutral, "second", 1));
  EXPECT_EQ(again, b);
  EXPECT_EQ(Alpha(b), 0.f);
  EXPECT_EQ(TextOf(b), "second");
  EXPECT_FALSE(b->Owner()->Find("Emoticon Outline")->ActiveSelf());
  EXPECT_EQ(b->Owner()->Parent(), parent);
  EXPECT_EQ(b->Transform()->LocalPosition(), engine::Vector3(0, 0, 0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i]->GetMaterial(), materials[i]) << "made once, kept";

  std::weak_ptr<engine::Material> watched[3] = {materials[0], materials[1], materials[2]};
  for (auto& m : materials) m.reset();
  GameObject::DestroyImmediate(b->Owner());
  for (auto& w : watched) EXPECT_TRUE(w.expired()) << "destroyed with the bubble";
}

// ---- refused and incomplete input ----

struct OtherData : game::IPoolableSpawnData {};

TEST_F(MessageBubbleTest, ARecordOfAnotherTypeIsLoggedAndFailsTheSpawn) {
  std::shared_ptr<game::IPoolableSpawnData> records[] = {std::make_shared<OtherData>(), nullptr};
  for (auto& record : records) {
    SCOPED_TRACE(record ? "another record" : "no record");
    engine::LogCapture log;
    auto spawn = pool->Spawn(parent, record);
    Finish(spawn);
    EXPECT_TRUE(spawn.IsFailed());
    EXPECT_TRUE(log.Contains("MessageBubble requires MessageBubbleData data"));
    GameObject* made = parent->FindChild("Message Bubble");
    ASSERT_TRUE(made);
    auto* b = made->GetComponent<MessageBubble>();
    log.Clear();
    auto post = b->OnPostSpawn(record);
    EXPECT_TRUE(post.IsFailed());
    EXPECT_TRUE(log.Contains("MessageBubble requires MessageBubbleData data"));
    GameObject::DestroyImmediate(made);
  }
}

TEST_F(MessageBubbleTest, TransitionIntoNoRecordIsLoggedAndTheBubbleGoesOnAsItWas) {
  Departure seen;
  MessageBubble* b = Spawn(Data(MessageType::Positive, "kept", 1, &seen));
  ASSERT_TRUE(b);
  engine::LogCapture log;
  b->TransitionInto(nullptr);
  EXPECT_TRUE(log.Contains("MessageBubble requires MessageBubbleData data"));
  Frames(2 * FADE_FRAMES + STAY_FRAMES + MARGIN);
  EXPECT_EQ(TextOf(b), "kept");
  EXPECT_EQ(seen.Calls, 1);
  EXPECT_TRUE(Parked(b));
}

TEST_F(MessageBubbleTest, AFailingOnDespawnIsLoggedAndTheBubbleStillGoesBack) {
  auto d = Data(MessageType::Neutral, "oops", 1);
  d->OnDespawn = [] { throw std::runtime_error("owner is confused"); };
  MessageBubble* b = Spawn(d);
  ASSERT_TRUE(b);
  engine::LogCapture log;
  Frames(2 * FADE_FRAMES + STAY_FRAMES + MARGIN);
  EXPECT_TRUE(log.Contains("OnDespawn of MessageBubble on Message Parent/Message Bubble failed: owner is confused"));
  EXPECT_TRUE(Parked(b));
}

TEST_F(MessageBubbleTest, ATemplateWithoutItsPartsSaysSoAndStillLeavesOnTime) {
  engine::LogCapture log;
  game::Pool* bare = MakePool("Bare Bubbles", "Bare Bubble");
  auto d = Data(MessageType::Positive, "nothing to show it on", 3);
  d->Pool = bare;
  MessageBubble* b = Spawn(d, bare);
  ASSERT_TRUE(b);
  EXPECT_TRUE(log.Contains("MessageBubble has no group, bubble, emoticon, emoticonOutline, text"));
  Frames(2 * FADE_FRAMES + STAY_FRAMES - MARGIN);
  EXPECT_EQ(bare->Parked(), 0u);
  Frames(2 * MARGIN);
  EXPECT_EQ(bare->Parked(), 1u);
}

// A record without a pool: the bubble says so and stays where it is (invisible); a pool that is gone
// takes nothing back and nothing is said.
TEST_F(MessageBubbleTest, ABubbleWithNoPoolToGoBackToStaysWhereItIs) {
  for (bool given : {false, true}) {
    SCOPED_TRACE(given ? "pool gone" : "no pool given");
    engine::LogCapture log;
    auto d = Data(MessageType::Neutral, "where to?", 1);
    game::Pool* gone = given ? MakePool("Gone", "Nowhere") : nullptr;
    d->Pool = gone;
    MessageBubble* b = Spawn(d);
    ASSERT_TRUE(b);
    if (gone) GameObject::DestroyImmediate(gone->Owner());
    Frames(2 * FADE_FRAMES + STAY_FRAMES + MARGIN);
    EXPECT_EQ(Alpha(b), 0.f);
    EXPECT_EQ(b->Owner()->Parent(), parent);
    EXPECT_EQ(log.Contains("was given no pool to go back to"), !given);
    GameObject::DestroyImmediate(b->Owner());
  }
}

}  // namespace
