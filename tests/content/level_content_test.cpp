// The authored scenes of a level as the game relies on them: each level select lists its six buttons in
// level order, each of its own mode and number, and the end screen stacks the character's layers in the
// order the art is baked for (tools/README.md), the model at the bottom.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

// Reads the authored scene XML straight from the source tree, without starting the engine. A test
// loads a scene, takes object paths out of a manager's attributes, resolves them with ObjectAt and
// checks the nodes they lead to. Nodes are only handles into the document, so each test keeps its
// document in a local for as long as it uses them. A failed lookup gives an empty node, which
// tests as false and reads as empty attributes.
pugi::xml_document Load(const std::string& _scene) {
  pugi::xml_document doc;
  const std::string file = std::string(DAZZLE_SOURCE_DIR) + "/content/scenes/" + _scene + ".xml";
  EXPECT_TRUE(doc.load_file(file.c_str())) << file;
  return doc;
}

// The object a scene path names ("LS Looks/Playfield/Scroll"), or an empty node.
pugi::xml_node ObjectAt(const pugi::xml_document& _doc, const std::string& _path) {
  pugi::xml_node node = _doc.child("Scene");
  size_t from = 0;
  // For "A/B" the first pass looks up "A" and moves from to 2, and the second finds no slash,
  // looks up "B" and stops. An empty path still makes one pass, looking for an object with an
  // empty name, so it does not return the Scene node itself.
  while (node && from <= _path.size()) {
    size_t to = _path.find('/', from);
    const std::string name = _path.substr(from, to == std::string::npos ? std::string::npos : to - from);
    node = node.find_child_by_attribute("Object", "name", name.c_str());
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return node;
}

TEST(LevelContent, EachLevelSelectListsItsSixButtonsInLevelOrderEachOfItsOwnMode) {
  for (const char* mode : {"Looks", "Events"}) {
    SCOPED_TRACE(mode);
    // The mode is both the end of the scene's name and the type its manager and buttons must
    // carry.
    const std::string scene = std::string("LS ") + mode;
    pugi::xml_document doc = Load(scene);
    pugi::xml_node manager = doc.select_node("//LSManager").node();
    ASSERT_TRUE(manager);
    EXPECT_STREQ(manager.attribute("type").value(), mode);
    EXPECT_STREQ(manager.attribute("bubbleRef").value(), "Message Bubble");
    std::vector<std::string> refs;
    for (pugi::xml_node ref : manager.child("levels").children("Ref")) refs.push_back(ref.attribute("path").value());
    // Must stop the test on failure, since the loop below indexes refs up to 5.
    ASSERT_EQ(refs.size(), 6u);
    for (int level = 1; level <= 6; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      pugi::xml_node button = ObjectAt(doc, refs[size_t(level - 1)]).child("LevelButton");
      ASSERT_TRUE(button) << refs[size_t(level - 1)];
      EXPECT_STREQ(button.attribute("type").value(), mode);
      EXPECT_EQ(button.attribute("level").as_int(), level);
      // Each attribute holds a scene path, and each path must lead to an object.
      for (const char* part : {"button", "image", "titleLabel", "descriptionLabel", "play", "particlesRect"})
        EXPECT_TRUE(ObjectAt(doc, button.attribute(part).value())) << part;
    }
  }
}

TEST(LevelContent, TheEndScreenStacksTheLayersInTheBakedOrderOnTheModel) {
  const std::vector<std::string> baked = {"Body",    "Ochi",   "Sprancene", "Fard",    "Gene",   "Obraji",  "Ruj",
                                          "Pictura", "Sclipici", "Pantaloni", "Fusta", "Pantofi", "Bluza",  "Rochie",
                                          "Colier",  "Jacheta", "Poseta",    "Coafura", "Accesoriu"};
  pugi::xml_document doc = Load("End Screen");
  pugi::xml_node manager = doc.select_node("//EndScreenManager").node();
  ASSERT_TRUE(manager);
  const std::string body = manager.attribute("body").value();
  // The manager names only the body, so the other layers are reached as its siblings through the
  // parent.
  pugi::xml_node character = ObjectAt(doc, body).parent();
  ASSERT_TRUE(character) << body;
  std::vector<std::string> layers;
  for (pugi::xml_node layer : character.children("Object")) {
    layers.push_back(layer.attribute("name").value());
    // The first layer is the model itself, so it is not asked for an ItemLayer.
    if (layers.size() > 1) {
      EXPECT_STREQ(layer.child("ItemLayer").attribute("item").value(), layers.back().c_str()) << "each layer shows its own category";
      EXPECT_TRUE(layer.child("ItemLayer").attribute("loadOldData").as_bool()) << layers.back() << " shows what was chosen";
    }
  }
  // Comparing whole lists catches a missing, extra or swapped layer alike.
  EXPECT_EQ(layers, baked);
  std::vector<std::string> lines;
  for (pugi::xml_node ref : manager.child("messages").children("Ref")) lines.push_back(ref.attribute("address").value());
  EXPECT_EQ(lines, (std::vector<std::string>{"End Screen Messages 1", "End Screen Messages 2", "End Screen Messages 3",
                                             "End Screen Messages 4", "End Screen Messages 5", "End Screen Messages 6"}));
}

}  // namespace
