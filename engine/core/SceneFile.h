#pragma once
// Scene and template files.
//
//   <Scene>                                   or <Template> with exactly one root <Object>
//     <Object name="Canvas" active="true">
//       <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
//       <Image color="#FFFFFFFF"/>                a component: its fields are attributes
//       <ShrinkButton target="Canvas/Start"/>     object references are paths from the file's roots
//       <Object name="Start"> ... </Object>       children nest
//     </Object>
//   </Scene>
//
// Unknown components, unknown fields, malformed values (numbers that are NaN or infinite among them),
// objects nested more than 256 deep, paths that name nothing and asset addresses the catalogue lacks are
// errors that name the file and line (ContentError). Objects are built inactive and their fields bound
// and references resolved before any component hears Awake; each component remembers the file and line
// it was authored at, for the log lines it writes later.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace engine {

class FieldVisitor;
class GameObject;
class Scene;

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A parsed scene or template file; instantiating it builds objects.
class SceneDocument {
 public:
  ~SceneDocument();
  // Throws ContentError when the file is missing or is not well-formed XML of the expected shape.
  static std::unique_ptr<SceneDocument> Load(const std::string& _path);
  static std::unique_ptr<SceneDocument> Parse(const std::string& _text, const std::string& _fileName);

  const std::string& FileName() const { return fileName; }
  bool IsTemplate() const { return isTemplate; }
  // The template's root object name (templates only).
  std::string RootName() const;

  // Builds every root object into _scene (a scene file) and activates them. Throws ContentError, or
  // what an Awake or OnEnable of the new objects threw (nothing of the file is left then).
  void InstantiateInto(Scene* _scene) const;
  // Builds the template's root under _parent (nullptr: a root of the active scene), local values as
  // authored, and activates it. Throws as InstantiateInto does.
  GameObject* Instantiate(GameObject* _parent) const;

  // Checks the whole file by building it inactive and throwing it away: no component runs.
  void Validate() const;

  // Checks asset addresses named by fields (the asset catalogue installs it; unset: every address passes).
  static void SetAddressValidator(std::function<bool(const std::string&)> _valid);

 private:
  SceneDocument();
  std::vector<GameObject*> Build(GameObject* _parent, Scene* _scene) const;
  void Activate(const std::vector<GameObject*>& _roots, bool _parentActive) const;
  int LineOf(const pugi::xml_node& _node) const;

  std::unique_ptr<pugi::xml_document> doc;
  std::string fileName;
  std::vector<size_t> lineStarts;
  bool isTemplate = false;
};

// Configuration assets: one XML file whose root element is the type's name; the record's fields are its
// attributes and child elements, read with the same rules as component fields. Throws ContentError.
void ReadConfigText(const std::string& _text, const std::string& _fileName, const std::string& _type, void* _record,
                    void (*_visit)(void*, FieldVisitor&));
void ReadConfigFile(const std::string& _path, const std::string& _type, void* _record,
                    void (*_visit)(void*, FieldVisitor&));

template <class T>
void ReadConfig(const std::string& _path, const std::string& _type, T& _record) {
  ReadConfigFile(_path, _type, &_record, [](void* _r, FieldVisitor& _v) { static_cast<T*>(_r)->Visit(_v); });
}

}  // namespace engine
