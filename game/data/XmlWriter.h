#pragma once
// XmlWriter: the text of a save or album document, written straight from the record as it is walked,
// with no document tree built first.
//
// The form is exactly the one pugixml's default formatting gives, which earlier versions wrote and
// whose files players have: the declaration `<?xml version="1.0" encoding="utf-8"?>`, one element per
// line indented by two spaces, `<Name />` for an element with nothing inside, a lone text child on its
// element's line (`<Unlock>3</Unlock>`), and the same escapes in attribute values: `&amp;`, `&lt;`,
// `&quot;`, and every control character as `&#NN;` (two digits). Other bytes go out as they are. A value
// ends at its first NUL, which XML cannot carry.
//
//   XmlWriter w("XMLData");
//   w.Attribute("Music", 0.5f);
//   w.Open("Levels");
//   w.Close();
//   std::string text = std::move(w).Finish();   // closes what is still open
//
// Element and attribute names are the documents' own plain ASCII names and are not escaped.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class XmlWriter {
 public:
  // Starts the document: the declaration and the root element _root, left open.
  explicit XmlWriter(const char* _root, size_t _reserve = 256);

  // Opens a child of the element open now. Attributes go to the element opened last, before its children.
  void Open(const char* _name);
  void Attribute(const char* _name, std::string_view _value);
  void Attribute(const char* _name, const std::string& _value) { Attribute(_name, std::string_view(_value)); }
  void Attribute(const char* _name, const char* _value) { Attribute(_name, std::string_view(_value)); }
  void Attribute(const char* _name, int _value);
  void Attribute(const char* _name, float _value);  // in XmlValues::FormatFloat's form
  void Attribute(const char* _name, bool _value);
  // A child element holding only the number _text.
  void Element(const char* _name, int _text);
  // Closes the element opened last.
  void Close();
  // The whole text, every element closed.
  std::string Finish() &&;

 private:
  void Indent();
  void EndStartTag();

  std::string text;
  std::vector<const char*> open;  // names of the open elements, the root first
  bool startTagOpen = false;      // the last opened element's start tag still takes attributes
};

}  // namespace game
