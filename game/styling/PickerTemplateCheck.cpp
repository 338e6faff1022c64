/*
 * Walks the object tree of every catalogued scene and template, finds the pickers in it and tests
 * the template each one names. Run feeds the files to one Checks object, which appends to the
 * caller's fault list and remembers results across files. The picker classes supply the tests
 * themselves, where an empty string means no problem.
 */
#include "game/styling/PickerTemplateCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/SceneFile.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/ItemBuilder.h"

namespace game {

namespace {

bool ReadFile(const std::string& _path, std::string& _text) {
  std::ifstream in(_path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  _text = s.str();
  return bool(in) || in.eof();
}

int LineAt(const std::string& _text, ptrdiff_t _offset) {
  if (_offset < 0) return 0;
  size_t end = std::min(size_t(_offset), _text.size());
  return 1 + int(std::count(_text.begin(), _text.begin() + long(end), '\n'));
}

using Checker = std::string (*)(const engine::SceneDocument&);

class Checks {
 public:
  explicit Checks(std::vector<std::string>& _faults) : faults(_faults) {}

  void File(const std::string& _file) {
    std::string text;
    if (!ReadFile(_file, text)) return;  // the content check reports what does not read
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return;
    // An explicit stack replaces recursion. The object pushed last is taken first, so faults
    // within a file need not come in document order.
    std::vector<pugi::xml_node> objects;
    for (pugi::xml_node o : doc.document_element().children("Object")) objects.push_back(o);
    while (!objects.empty()) {
      pugi::xml_node object = objects.back();
      objects.pop_back();
      for (pugi::xml_node c : object.children()) {
        // Text and comments between the elements are nodes as well and are passed over.
        if (c.type() != pugi::node_element) continue;
        std::string_view type = c.name();
        if (type == "Object") objects.push_back(c);
        else if (type == "CategoryBuilder") Picker(c, _file, text, &CategoryBuilder::CheckToggleTemplate);
        else if (type == "ItemBuilder") Picker(c, _file, text, &ItemBuilder::CheckToggleTemplate);
      }
    }
  }

 private:
  void Picker(const pugi::xml_node& _picker, const std::string& _file, const std::string& _text, Checker _check) {
    std::string address = _picker.attribute("toggleTemplate").as_string();
    if (address.empty()) return;  // the picker logs an unset template when it is made
    std::string problem = Problem(address, _check);
    if (problem.empty()) return;
    // The offset refers to the buffer that was parsed, so the same text must be passed along with
    // the node. Without a known line the fault names the file alone.
    int line = LineAt(_text, _picker.offset_debug());
    faults.push_back(_file + (line > 0 ? ":" + std::to_string(line) : "") + ": the " + _picker.name() +
                     "'s toggleTemplate \"" + address + "\" is unusable: " + problem);
  }

  // One check per template and kind of picker, however many pickers name it.
  std::string Problem(const std::string& _address, Checker _check) {
    // The check's address is part of the key because the two picker kinds test for different
    // things: a template named by both is tested once for each.
    auto key = std::make_pair(_address, reinterpret_cast<const void*>(_check));
    auto found = done.find(key);
    if (found != done.end()) return found->second;
    std::string problem;
    const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(_address);
    if (e && e->Type == engine::AssetType::Template) {
      try {
        std::unique_ptr<engine::SceneDocument> doc = engine::SceneDocument::Load(e->File);
        if (doc->IsTemplate()) problem = _check(*doc);
      } catch (const engine::ContentError&) {
        // The content check reports a template that does not read.
      }
    }
    // Empty results are stored as well, so a template that passed or could not be read is not
    // loaded again for the next picker.
    return done[key] = problem;
  }

  std::vector<std::string>& faults;
  std::map<std::pair<std::string, const void*>, std::string> done;
};

}  // namespace

void PickerTemplateCheck::Run(std::vector<std::string>& _faults) {
  Checks checks(_faults);
  for (auto type : {engine::AssetType::Scene, engine::AssetType::Template})
    for (const engine::AssetEntry* e : engine::Assets::GetCatalogue().OfType(type)) checks.File(e->File);
}

}  // namespace game
