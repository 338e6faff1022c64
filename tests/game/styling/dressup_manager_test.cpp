// The dress-up scene's own behaviour: the picker of the mode, the speech bubbles from the level's lines,
// the particle bursts, and the bubbles sent home when the scene is left.
#include "game/styling/DressupManager.h"

#include <gtest/gtest.h>

#include <set>

#include "StylingScenesFixture.h"

using game::GameSceneType;
using game::GameType;
using game::MessageType;

namespace {

class DressupManagerTest : public StylingScenesFixture {
 protected:
  void Open(GameType _type, int _level = 1) {
    SetSession(_type, _level, GameSceneType::Dressup);
    Go("Dressup");
    ASSERT_NE(Dressup(), nullptr);
  }
  std::string Shown() const {
    game::MessageBubble* b = Dressup()->Message();
    return b && b->Data() ? b->Data()->Message : std::string("(none)");
  }
  static game::CategoryBuilder* PickerNamed(const std::string& _name) {
    return engine::SceneManager::Find("Dressup/" + _name)->GetComponent<game::CategoryBuilder>();
  }
};

TEST_F(DressupManagerTest, UsesThePickerOfTheModeAndSwitchesTheOtherOff) {
  struct Case {
    GameType Type;
    const char* Used;
    const char* Other;
  };
  for (const Case& c : {Case{GameType::Looks, "Category Builder Looks", "Category Builder Events"},
                        Case{GameType::Events, "Category Builder Events", "Category Builder Looks"}}) {
    SCOPED_TRACE(c.Used);
    Open(c.Type);
    game::CategoryBuilder* used = PickerNamed(c.Used);
    game::CategoryBuilder* other = PickerNamed(c.Other);
    EXPECT_EQ(Dressup()->CategoryBuilder(), used);
    EXPECT_EQ(game::IStylingScene::Active()->CategoryBuilder(), used);
    EXPECT_EQ(used->PageCount(), 1);
    EXPECT_TRUE(used->Owner()->ActiveInHierarchy());
    EXPECT_EQ(other->PageCount(), 0);
    EXPECT_FALSE(other->Owner()->ActiveInHierarchy());
  }
}

TEST_F(DressupManagerTest, ABubbleSaysOneOfTheLevelsLinesWithAnEmoticon) {
  Open(GameType::Events);
  struct Case {
    MessageType Type;
    std::set<std::string> Lines;
  };
  const Case cases[] = {{MessageType::Positive, {POSITIVE_1[0], POSITIVE_1[1]}}, {MessageType::Negative, {NEGATIVE_1}}};
  for (const Case& c : cases) {
    std::set<std::string> seen;
    std::set<int> emoticons;
    for (int i = 0; i < 12; ++i) {
      Dressup()->CreateMessageBubble(c.Type);
      Frames(40);  // spawned, or faded out and in again with the new text
      ASSERT_NE(Dressup()->Message(), nullptr);
      const game::MessageBubbleData& d = *Dressup()->Message()->Data();
      EXPECT_EQ(d.Type, c.Type);
      EXPECT_TRUE(c.Lines.count(d.Message)) << "\"" << d.Message << "\"";
      seen.insert(d.Message);
      emoticons.insert(d.EmoticonIndex);
    }
    EXPECT_EQ(seen, c.Lines);  // every line comes up, the empty piece after the last line feed never
    EXPECT_GE(*emoticons.begin(), 1);
    EXPECT_LE(*emoticons.rbegin(), game::DressupManager::EMOTICON_COUNT);
    EXPECT_GT(emoticons.size(), 1u);
  }
  EXPECT_EQ(BubblesOut(), 1);  // every later bubble was the first one taking new text
}

TEST_F(DressupManagerTest, ABubbleShownTakesTheNewTextInsteadOfASecondBubble) {
  Open(GameType::Events);
  Dressup()->CreateMessageBubble(MessageType::Negative);
  Frames(30);
  game::MessageBubble* first = Dressup()->Message();
  ASSERT_NE(first, nullptr);
  // A counted choice first lets the bubble go, then asks for a new one while it fades.
  Dressup()->ClearAnyMessageBubble();
  Frames(3);
  Dressup()->CreateMessageBubble(MessageType::Positive);
  Frames(40);
  EXPECT_EQ(Dressup()->Message(), first);
  EXPECT_EQ(first->Data()->Type, MessageType::Positive);
  EXPECT_EQ(BubblesOut(), 1);
  EXPECT_EQ(pool->Parked(), 0u);
}

TEST_F(DressupManagerTest, ClearingLetsTheBubbleFadeAndGoBackToThePool) {
  Open(GameType::Events);
  Dressup()->CreateMessageBubble(MessageType::Positive);
  Frames(30);
  ASSERT_NE(Dressup()->Message(), nullptr);
  Dressup()->ClearAnyMessageBubble();
  Frames(30);
  EXPECT_EQ(Dressup()->Message(), nullptr);
  EXPECT_EQ(BubblesOut(), 0);
  EXPECT_EQ(pool->Parked(), 1u);
  Dressup()->ClearAnyMessageBubble();  // none shown: nothing to do
  // The next bubble is the same object again.
  Dressup()->CreateMessageBubble(MessageType::Negative);
  Frames(30);
  EXPECT_EQ(pool->Parked(), 0u);
  EXPECT_EQ(Shown(), NEGATIVE_1);
}

TEST_F(DressupManagerTest, AnEarlierBubbleLeavingDoesNotMakeTheSceneForgetTheOneShown) {
  Open(GameType::Events);
  // Both spawns are on their way at once (the first instance is still being made): both come out.
  Dressup()->CreateMessageBubble(MessageType::Negative);
  Dressup()->CreateMessageBubble(MessageType::Positive);
  Frames(30);
  ASSERT_EQ(BubblesOut(), 2);
  game::MessageBubble* later = Dressup()->Message();
  ASSERT_NE(later, nullptr);
  // Both stay 3 s; the earlier leaves first and must leave the later one known, so that the next
  // request gives it new text rather than spawning a third.
  later->TransitionInto(later->Data());  // the later one now stays longer than the earlier
  Frames(int(3.3 * 60));
  EXPECT_EQ(BubblesOut(), 1);
  EXPECT_EQ(Dressup()->Message(), later);
  Dressup()->CreateMessageBubble(MessageType::Negative);
  Frames(40);
  EXPECT_EQ(BubblesOut(), 1);
  EXPECT_EQ(Dressup()->Message(), later);
}

TEST_F(DressupManagerTest, ALevelWithoutLinesShowsNoBubbleAndSaysWhy) {
  struct Case {
    int Level;
    MessageType Type;
    const char* Logged;
  };
  const Case cases[] = {
      {2, MessageType::Positive, "hold no line"},  // an empty text
      {2, MessageType::Negative, "hold no line"},  // nothing but line feeds
      {3, MessageType::Positive, "has no positiveMessages for Events level 3"},
      {0, MessageType::Negative, "has no negativeMessages for Events level 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Logged);
    Open(GameType::Events, c.Level);
    int before = log.Count(c.Logged);
    Dressup()->CreateMessageBubble(c.Type);
    Frames(30);
    EXPECT_EQ(Dressup()->Message(), nullptr);
    EXPECT_EQ(BubblesOut(), 0);
    EXPECT_EQ(log.Count(c.Logged), before + 1);
  }
}

TEST_F(DressupManagerTest, LeavingTheSceneSendsItsBubblesBackToThePool) {
  Open(GameType::Events);
  Dressup()->CreateMessageBubble(MessageType::Negative);
  Dressup()->CreateMessageBubble(MessageType::Positive);
  Frames(20);
  ASSERT_EQ(BubblesOut(), 2);
  Go("End Screen");
  EXPECT_EQ(pool->Parked(), 2u);
  // Parked and whole: the next scene's bubbles reuse them.
  for (GameObject* parked : pool->Owner()->Children()) {
    EXPECT_FALSE(parked->ActiveSelf());
    EXPECT_NE(parked->GetComponent<game::MessageBubble>(), nullptr);
  }
}

TEST_F(DressupManagerTest, ParticlesBurstAtEachPositionInTurnTwoFramesApart) {
  Open(GameType::Looks);
  auto* particles = engine::SceneManager::Find("Dressup/Particles")->GetComponent<engine::ParticleSystem>();
  std::vector<engine::Ref<engine::RectTransform>> positions;
  for (const char* p : {"P0", "P1", "P2"}) positions.emplace_back(engine::SceneManager::Find("Dressup/Character/" + std::string(p))->Transform());
  int sounds = log.Count("to play Particles");
  Dressup()->EmitParticlesAt(positions);
  EXPECT_EQ(log.Count("to play Particles"), sounds + 1);  // one sound for the whole run (no audio here)
  // The frames in which a burst came, and where the particles were then.
  std::vector<int> frames;
  std::vector<engine::Vector2> at;
  int count = particles->ParticleCount();
  for (int f = 1; f <= 10; ++f) {
    Frames(1);
    if (particles->ParticleCount() > count) {
      frames.push_back(f);
      at.push_back(particles->Transform()->WorldPosition());
    }
    count = particles->ParticleCount();
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 2);
  EXPECT_EQ(frames[2] - frames[1], 2);
  for (size_t i = 0; i < 3; ++i) {
    engine::Vector2 want = positions[i]->WorldPosition();
    EXPECT_NEAR(at[i].x, want.x, 0.01f) << i;
    EXPECT_NEAR(at[i].y, want.y, 0.01f) << i;
  }
}

TEST_F(DressupManagerTest, ChoosingARochieBurstsAtItsPositions) {
  Open(GameType::Looks);
  auto* particles = engine::SceneManager::Find("Dressup/Particles")->GetComponent<engine::ParticleSystem>();
  SceneLayer("Dressup", "Rochie")->SetIndex(2);
  SceneLayer("Dressup", "Rochie")->EmitParticles();
  Frames(8);
  EXPECT_EQ(particles->ParticleCount(), 3 * 4);
}

TEST_F(DressupManagerTest, ABurstStopsQuietlyWhenTheSceneGoesMidway) {
  Open(GameType::Looks);
  std::vector<engine::Ref<engine::RectTransform>> positions;
  for (const char* p : {"P0", "P1", "P2"}) positions.emplace_back(engine::SceneManager::Find("Dressup/Character/" + std::string(p))->Transform());
  Dressup()->EmitParticlesAt(positions);
  Frames(1);
  Go("End Screen");
  Frames(10);
  EXPECT_FALSE(log.Contains("failed"));
}

// The whole road of a choice: a thumbnail of the item picker, the layer, the scene's answer.
TEST_F(DressupManagerTest, TwoGoodChoicesEarnABubbleInEventsAndNoneInLooks) {
  struct Case {
    GameType Type;
    int Bubbles;
  };
  for (const Case& c : {Case{GameType::Looks, 0}, Case{GameType::Events, 1}}) {
    SCOPED_TRACE(c.Type == GameType::Looks ? "Looks" : "Events");
    session->ResetAllSavedLayers();
    Open(c.Type);
    picker = Dressup()->CategoryBuilder();
    items = engine::SceneManager::Find("Dressup/Item Builder")->GetComponent<game::ItemBuilder>();
    // Rochie, then Pantofi: item 1 of each suits the first event.
    for (size_t category : {size_t(0), size_t(1)}) {
      PickerFixture::Open(category);
      Tap(Thumbnail(1));
      Frames(40);
    }
    EXPECT_EQ(SceneLayer("Dressup", "Rochie")->Index(), 1);
    EXPECT_EQ(SceneLayer("Dressup", "Pantofi")->Index(), 1);
    EXPECT_EQ(BubblesOut(), c.Bubbles);
    if (c.Bubbles) {
      EXPECT_EQ(Dressup()->Message()->Data()->Type, MessageType::Positive);
    }
    Go("End Screen");  // the layers' shared count starts afresh with the next scene's layers
  }
}

}  // namespace
