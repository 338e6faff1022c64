#pragma once
// A small streaming JSON writer: objects, arrays and values, pretty-printed with two-space indents.
// Strings are escaped (quotes, backslashes, control characters); bytes above 0x7F pass through, so UTF-8
// text stays readable. Numbers that are not finite are written as null.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next value inside an object.
  void Key(std::string_view _key);
  void String(std::string_view _s);
  void Number(double _v);
  void Bool(bool _b);
  void Null();

  const std::string& Text() const { return out; }
  static std::string Escape(std::string_view _s);

 private:
  void BeforeValue();
  void Newline();

  std::string out;
  struct Level {
    bool Array;
    int Count;
  };
  std::vector<Level> levels;
  bool afterKey = false;
};

}  // namespace engine
