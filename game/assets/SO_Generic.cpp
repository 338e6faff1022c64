/*
 * Turns configuration files into objects: the root element's name picks the class, the file's
 * fields are read into it, and a list then loads its elements recursively, one after another. Each
 * object is named after its address, and that name is the key by which a list later finds its
 * elements.
 */
#include "game/assets/SO_Generic.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

// A new kind needs a line here; for an unknown name the null makes LoadWithin throw a
// ContentError.
std::shared_ptr<SO_Generic> Make(const std::string& _kind) {
  if (_kind == "SO_Int") return std::make_shared<SO_Int>();
  if (_kind == "SO_Float") return std::make_shared<SO_Float>();
  if (_kind == "SO_String") return std::make_shared<SO_String>();
  if (_kind == "SO_Color") return std::make_shared<SO_Color>();
  if (_kind == "SO_Range") return std::make_shared<SO_Range>();
  if (_kind == "SO_AssetAddress") return std::make_shared<SO_AssetAddress>();
  if (_kind == "SO_List") return std::make_shared<SO_List>();
  return nullptr;
}

// The root element's name, read without a full parse.
std::string RootName(const std::string& _text) {
  size_t at = 0;
  // Declarations and comments ("<?", "<!") are stepped over. For <SO_Int value="3"/> the name runs
  // from 1 up to the space at 7, giving "SO_Int"; text without an element gives "".
  while ((at = _text.find('<', at)) != std::string::npos) {
    if (at + 1 < _text.size() && (_text[at + 1] == '?' || _text[at + 1] == '!')) {
      ++at;
      continue;
    }
    size_t end = _text.find_first_of(" \t\r\n/>", at + 1);
    return _text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
  return "";
}

// Loads one object; _within holds the lists being loaded around it, outermost first. A list that names
// one of them again would load for ever, so the cycle is refused with the lists that form it.
engine::Task<std::shared_ptr<SO_Generic>> LoadWithin(std::string _address, std::vector<std::string> _within) {
  auto text = co_await engine::Assets::Load<engine::TextAsset>(_address, engine::AssetType::Config);
  std::string kind = RootName(text->Text);
  std::shared_ptr<SO_Generic> so = Make(kind);
  if (!so) throw engine::ContentError(text->File + ": '" + kind + "' is not a configuration object");
  // The reader hands the object back as void*, so the cast must name SO_Generic, the exact pointer
  // type passed in.
  engine::ReadConfigText(text->Text, text->File, kind, so.get(),
                         [](void* _r, engine::FieldVisitor& _v) { static_cast<SO_Generic*>(_r)->Visit(_v); });
  so->Name = _address;
  auto list = std::dynamic_pointer_cast<SO_List>(so);
  if (!list) co_return so;
  // Added before the elements are checked, so a list naming itself is caught too. _within is
  // passed by value, so sibling branches do not see each other's lists.
  _within.push_back(_address);
  for (const engine::AssetRef& a : list->addresses) {
    auto first = std::find(_within.begin(), _within.end(), a.Address);
    if (first != _within.end()) {
      std::string cycle;
      // Starts at the repeated list: with X, A, B in _within and A named again, this gives "A -> B
      // -> A" without X.
      for (auto it = first; it != _within.end(); ++it) cycle += *it + " -> ";
      throw engine::ContentError(text->File + ": configuration lists form a cycle: " + cycle + a.Address);
    }
    list->value.push_back(co_await LoadWithin(a.Address, _within));
  }
  co_return so;
}

}  // namespace

engine::Task<std::shared_ptr<SO_Generic>> SO_Generic::Load(std::string _address) {
  co_return co_await LoadWithin(std::move(_address), std::vector<std::string>());
}

bool SO_List::TryGetDataAt(const std::string& _address, std::shared_ptr<SO_Generic>& _result) {
  if (!tocBuilt) {
    // The table is built once, so elements added to value afterwards are not found.
    tocBuilt = true;
    for (const auto& element : value) {
      if (!element) continue;
      if (toc.count(element->Name)) {
        engine::Log::Error(Extensions::Color(Name, "cyan") + " contains duplicate values");
        continue;
      }
      toc[element->Name] = element;
    }
  }
  auto it = toc.find(_address);
  // On a miss _result keeps what the caller had in it.
  if (it == toc.end()) return false;
  _result = it->second;
  return true;
}

}  // namespace game
