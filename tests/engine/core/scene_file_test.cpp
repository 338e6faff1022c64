/*
 * Checks how scene, template and configuration XML becomes objects, components and plain records,
 * and how bad content is reported. The Visit methods tie field names to members, and the reader
 * uses them to fill these from attributes and child elements. Parse gives a document that is then
 * validated or instantiated, and a template can be instantiated repeatedly. Component types must
 * be registered and the address validator set beforehand. Bad content is thrown as ContentError,
 * in whose text the tests look for file, line and cause.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "CoreFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

using namespace engine;

namespace {

enum class Mood { Calm, Happy };

}  // namespace

// Specialised outside the unnamed namespace, since a template of engine cannot be specialised
// inside another namespace, and ahead of Fields, whose Visit needs the names.
template <>
struct engine::EnumNames<Mood> {
  // Listed in the order of the enumerators, so a new Mood needs its name at the same position. The
  // list also appears in the error for an unknown name.
  static constexpr const char* Names[] = {"Calm", "Happy"};
};

namespace {

// A plain record rather than a component: its Visit overrides nothing, yet it is filled in the
// same way as an element of a list.
struct Entry {
  std::string Label;
  int Count = 0;
  void Visit(FieldVisitor& _v) {
    _v.Field("Label", Label);
    _v.Field("Count", Count);
  }
};

// Has a member for each kind of value the tests bind. The defaults differ from the values in the
// first test's XML, so a field that was skipped would show.
class Fields : public Component {
 public:
  bool flag = false;
  int number = 0;
  float speed = 0;
  std::string text;
  Vector2 offset;
  Color tint;
  Mood mood = Mood::Calm;
  AssetRef sound;
  ObjectRef<GameObject> target;
  ObjectRef<RectTransform> targetRect;
  std::vector<Entry> entries;
  std::vector<std::string> names;
  // Left out of Visit, so XML cannot set it and only Awake decides its value.
  bool awokeWithTarget = false;

  void Visit(FieldVisitor& _v) override {
    _v.Field("flag", flag);
    _v.Field("number", number);
    _v.Field("speed", speed);
    _v.Field("text", text);
    _v.Field("offset", offset);
    _v.Field("tint", tint);
    _v.Field("mood", mood);
    _v.Field("sound", sound);
    _v.Field("target", target);
    _v.Field("targetRect", targetRect);
    _v.Field("entries", entries);
    _v.Field("names", names);
  }

 protected:
  // The state has to be noted at this moment; looked at after loading, target would be bound
  // whatever the order had been.
  void Awake() override { awokeWithTarget = bool(target); }
};

class SceneFileTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ComponentRegistry::Register<Fields>("Fields");
    // Accepts a single address, which makes the sound "Boom" an error in the authoring cases.
    SceneDocument::SetAddressValidator([](const std::string& _a) { return _a == "Click UI"; });
  }
  void TearDown() override {
    // The validator is static and would otherwise go on judging addresses in tests that run later.
    SceneDocument::SetAddressValidator(nullptr);
    CoreFixture::TearDown();
  }
};

TEST_F(SceneFileTest, FieldsAndReferencesAreBoundBeforeAwake) {
  auto doc = SceneDocument::Parse(R"(<Scene>
  <Object name="Canvas">
    <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
    <Fields flag="true" number="-3" speed="2.5" text="Hi there" offset="1 2" tint="#FF800040" mood="Happy"
            sound="Click UI" target="Canvas/Start" targetRect="Canvas/Start">
      <entries><Entry Label="one" Count="1"/><Entry Label="two" Count="2"/></entries>
      <names><Name value="a"/><Name value="b"/></names>
    </Fields>
    <Object name="Start" active="false"/>
  </Object>
</Scene>)", "cover.xml");
  Scene* scene = SceneManager::MainScene();
  doc->InstantiateInto(scene);
  GameObject* canvas = scene->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* f = canvas->GetComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->number, -3);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  EXPECT_EQ(f->text, "Hi there");
  EXPECT_EQ(f->offset, Vector2(1, 2));
  // The digits are read as red, green, blue, alpha: in #FF800040 green is hex 80, which is 128,
  // and alpha is hex 40, which is 64.
  EXPECT_NEAR(f->tint.g, 128 / 255.f, 1e-6);
  EXPECT_NEAR(f->tint.a, 64 / 255.f, 1e-6);
  EXPECT_EQ(f->mood, Mood::Happy);
  EXPECT_EQ(f->sound.Address, "Click UI");
  // Start is declared after the component that points to it, so paths can be resolved only once
  // the whole tree exists. The same path gives the object for one field and its transform for the
  // other.
  EXPECT_EQ(f->target.Get(), scene->Find("Canvas/Start"));
  EXPECT_EQ(f->targetRect.Get(), scene->Find("Canvas/Start")->Transform());
  EXPECT_TRUE(f->awokeWithTarget);
  ASSERT_EQ(f->entries.size(), 2u);
  EXPECT_EQ(f->entries[1].Label, "two");
  EXPECT_EQ(f->entries[1].Count, 2);
  EXPECT_EQ(f->names, (std::vector<std::string>{"a", "b"}));
  // An inactive object is still found by its path.
  EXPECT_FALSE(scene->Find("Canvas/Start")->ActiveSelf());
  EXPECT_EQ(canvas->Transform()->AnchorMax(), Vector2(1, 1));
}

TEST_F(SceneFileTest, AuthoringErrorsNameFileAndLine) {
  // The newlines in Xml decide the expected line: in the second case three of them come before
  // Fields, hence "bad.xml:4".
  struct Case {
    const char* Xml;
    const char* Expect;  // substring of the error
  } cases[] = {
      {"<Scene>\n<Object name=\"A\">\n<Sparkles/>\n</Object></Scene>", "bad.xml:3: unknown component 'Sparkles'"},
      {"<Scene>\n<Object name=\"A\">\n\n<Fields colour=\"red\"/></Object></Scene>", "bad.xml:4: unknown field 'colour'"},
      {"<Scene>\n<Object name=\"A\">\n<Fields target=\"A/Missing\"/></Object></Scene>", "bad.xml:3: no object at path 'A/Missing'"},
      {"<Scene>\n<Object name=\"A\"><Object name=\"B\"/>\n<Fields targetRect=\"A/B/C\"/></Object></Scene>", "bad.xml:3: no object at path"},
      {"<Scene>\n<Object name=\"A\">\n<Fields number=\"three\"/></Object></Scene>", "bad.xml:3: field 'number'"},
      {"<Scene>\n<Object name=\"A\">\n<Fields mood=\"Sad\"/></Object></Scene>", "expected one of Calm, Happy"},
      {"<Scene>\n<Object name=\"A\">\n<Fields sound=\"Boom\"/></Object></Scene>", "bad.xml:3: 'Boom'"},
      {"<Scene>\n<Object name=\"A\">\n<Fields tint=\"#12\"/></Object></Scene>", "field 'tint'"},
      {"<Scene>\n<Object name=\"A\"\n</Scene>", "bad.xml:"},
      {"<Template><Object/><Object/></Template>", "exactly one root"},
      // Numbers that no layout or draw can use.
      {"<Scene>\n<Object name=\"A\">\n<Fields speed=\"nan\"/></Object></Scene>", "bad.xml:3: field 'speed' of Fields of 'A' is 'nan'"},
      {"<Scene>\n<Object name=\"A\">\n<Fields speed=\"-inf\"/></Object></Scene>", "bad.xml:3: field 'speed'"},
      {"<Scene>\n<Object name=\"A\">\n<Fields speed=\"1e39\"/></Object></Scene>", "not NaN or infinite"},
      {"<Scene>\n<Object name=\"A\">\n<Fields offset=\"1 INFINITY\"/></Object></Scene>", "bad.xml:3: field 'offset'"},
      {"<Scene>\n<Object name=\"A\">\n<Fields tint=\"1 0.5 NaN\"/></Object></Scene>", "bad.xml:3: field 'tint'"},
      {"<Template>\n<Object name=\"A\">\n<RectTransform anchoredPosition=\"0 nan\"/></Object></Template>",
       "bad.xml:3: field 'anchoredPosition'"},
  };
  for (const Case& c : cases) {
    try {
      auto doc = SceneDocument::Parse(c.Xml, "bad.xml");
      // Parse and Validate stand in the same try block, so a case passes whichever of them reports
      // the error.
      doc->Validate();
      ADD_FAILURE() << "accepted: " << c.Xml;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expect), std::string::npos) << e.what() << "\nexpected: " << c.Expect;
    }
  }
  EXPECT_TRUE(SceneManager::MainScene()->RootObjects().empty()) << "a failed build leaves nothing behind";
}

// A file of objects nested _depth deep, one per line from line 2.
std::string Nested(int _depth) {
  // The scene tag takes the first line, so object n stands on line n + 1; the closing tags share
  // one line and do not shift this.
  std::string xml = "<Scene>\n";
  for (int i = 0; i < _depth; ++i) xml += "<Object name=\"Level\">\n";
  for (int i = 0; i < _depth; ++i) xml += "</Object>";
  return xml + "</Scene>";
}

TEST_F(SceneFileTest, NestingDeeperThanTheLimitIsAnErrorNamingTheLineNotAStackOverflow) {
  try {
    SceneDocument::Parse(Nested(15000), "deep.xml");
    ADD_FAILURE() << "a 15,000-deep file was accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("deep.xml:258: objects nest more than 256 deep"), std::string::npos) << e.what();
  }
  auto doc = SceneDocument::Parse(Nested(256), "deep.xml");
  doc->InstantiateInto(SceneManager::MainScene());
  GameObject* o = SceneManager::MainScene()->RootObjects().front();
  // Starts at 1 because the root already counts as a level; the walk then follows first children
  // down to the innermost object.
  int depth = 1;
  while (o->ChildCount() > 0) o = o->GetChild(0), ++depth;
  EXPECT_EQ(depth, 256) << "the limit itself is allowed";
}

TEST_F(SceneFileTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
  std::string missing = (dir / "Nowhere.xml").string();
  try {
    SceneDocument::Load(missing);
    ADD_FAILURE();
  } catch (const ContentError& e) {
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the path.
    EXPECT_EQ(std::string(e.what()).rfind(missing, 0), 0u) << e.what();
  }
  EXPECT_THROW(SceneDocument::Load(dir.string()), ContentError) << "a folder is not a scene";
}

// Disabled until engine::File::ReadAll opens without blocking: today open() on a FIFO with no writer
// waits for ever. The watchdog fails the test rather than hanging the suite if that is still so.
TEST_F(SceneFileTest, AFifoAsASceneFileIsRefusedWithoutBlocking) {
  std::string fifo = (dir / "Pipe.xml").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Loading runs on a thread of its own so that the test can stop waiting for it. The exception is
  // turned into text there, so both outcomes come back as a string.
  auto load = std::async(std::launch::async, [&] {
    try {
      SceneDocument::Load(fifo);
      return std::string("accepted");
    } catch (const ContentError& e) {
      return std::string(e.what());
    }
  });
  if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "reading a FIFO blocked";
    // Let the stuck reader go: a writer that closes at once gives it end of file.
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails at once when no reader has the FIFO open, so there may
    // be nothing to close.
    if (writer >= 0) ::close(writer);
  }
  // Must come after the step that frees a stuck reader; before it, this call would wait without
  // end, as would the future's destructor.
  std::string what = load.get();
  EXPECT_NE(what.find("Pipe.xml"), std::string::npos) << what;
  EXPECT_NE(what.find("not a regular file"), std::string::npos) << what;
}

TEST_F(SceneFileTest, TemplatesInstantiateUnderAParentInLocalSpace) {
  auto doc = SceneDocument::Parse(R"(<Template><Object name="Loading">
      <RectTransform anchoredPosition="5 6"/><Fields number="7"/>
      <Object name="Stripe"/></Object></Template>)", "Loading.xml");
  EXPECT_TRUE(doc->IsTemplate());
  EXPECT_EQ(doc->RootName(), "Loading");
  GameObject* parent = GameObject::Create("Panels");
  parent->Transform()->SetAnchoredPosition({100, 100});
  GameObject* a = doc->Instantiate(parent);
  // A second copy from the same document shows that instantiating does not use it up and that each
  // copy has its own components.
  GameObject* b = doc->Instantiate(parent);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Parent(), parent);
  // The position stays as written, (5, 6); the parent's (100, 100) does not enter into the local
  // value.
  EXPECT_EQ(a->Transform()->AnchoredPosition(), Vector2(5, 6));
  EXPECT_EQ(b->GetComponent<Fields>()->number, 7);
  EXPECT_NE(a->Find("Stripe"), nullptr);
}

}  // namespace

namespace {

struct Level {
  std::string SheetPattern;
  int SheetCount = 0;
  void Visit(FieldVisitor& _v) {
    _v.Field("SheetPattern", SheetPattern);
    _v.Field("SheetCount", SheetCount);
  }
};

// Covers nesting: levels is a list of records inside a record, and exclusives a list of asset
// references whose elements carry an address attribute.
struct Entry2 {
  std::string tag;
  bool stamp = false;
  std::vector<Level> levels;
  std::vector<AssetRef> exclusives;
  void Visit(FieldVisitor& _v) {
    _v.Field("tag", tag);
    _v.Field("stamp", stamp);
    _v.Field("levels", levels);
    _v.Field("exclusives", exclusives);
  }
};

TEST(ConfigFile, ReadsRecordsListsAndReferences) {
  Entry2 e;
  // The record travels as an untyped pointer, so the reader needs no knowledge of Entry2. The
  // function given last must cast it back to exactly the type whose address was passed.
  engine::ReadConfigText(R"(<Item tag="Dressup" stamp="true">
  <levels><Level SheetPattern="Rochie #" SheetCount="2"/></levels>
  <exclusives><Ref address="Bluza"/><Ref address="Fusta"/></exclusives>
</Item>)", "Rochie.xml", "Item", &e, [](void* _r, FieldVisitor& _v) { static_cast<Entry2*>(_r)->Visit(_v); });
  EXPECT_EQ(e.tag, "Dressup");
  EXPECT_TRUE(e.stamp);
  ASSERT_EQ(e.levels.size(), 1u);
  EXPECT_EQ(e.levels[0].SheetCount, 2);
  ASSERT_EQ(e.exclusives.size(), 2u);
  EXPECT_EQ(e.exclusives[1].Address, "Fusta");
}

TEST(ConfigFile, WrongRootOrUnknownFieldNamesTheLine) {
  auto visit = [](void* _r, FieldVisitor& _v) { static_cast<Entry2*>(_r)->Visit(_v); };
  Entry2 e;
  // The root element must bear the name given as the third argument, so Other is refused before
  // any field matters.
  EXPECT_THROW(engine::ReadConfigText("<Other/>", "x.xml", "Item", &e, visit), ContentError);
  try {
    // Level stands on the second line, and its Visit offers SheetPattern and SheetCount but no
    // Sheets, so the error has to come from inside the nested record.
    engine::ReadConfigText("<Item>\n<levels><Level Sheets=\"2\"/></levels></Item>", "x.xml", "Item", &e, visit);
    ADD_FAILURE();
  } catch (const ContentError& err) {
    EXPECT_NE(std::string(err.what()).find("x.xml:2: unknown field 'Sheets'"), std::string::npos) << err.what();
  }
}

}  // namespace
