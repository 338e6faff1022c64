/*
 * Parses the lock, transparency and particle tables from plain text. Each parser splits the text
 * into lines and the lines into fields, trims them and converts the numbers, and throws
 * ContentError with the 1-based line at the first fault. The first two key their result by the
 * category name at the start of the line; the particle table has no names and goes by position
 * alone.
 */
#include "tools/common/Tables.h"

#include <charconv>
#include <cstdlib>

#include "tools/common/ContentError.h"

namespace tools {

namespace {

std::vector<std::string> Split(const std::string& _s, char _at) {
  std::vector<std::string> parts;
  size_t from = 0;
  // Runs one step past the end so that the last part is stored too. Empty parts are kept: "a,,b"
  // gives three and an empty text gives one, so callers may read part 0 without a check.
  for (size_t i = 0; i <= _s.size(); ++i) {
    if (i == _s.size() || _s[i] == _at) {
      parts.push_back(_s.substr(from, i - from));
      from = i + 1;
    }
  }
  return parts;
}

std::string Trim(const std::string& _s) {
  // Includes the carriage return, so lines with Windows endings parse the same.
  const char* WS = " \t\r\n\v\f";
  size_t a = _s.find_first_not_of(WS);
  if (a == std::string::npos) return "";
  size_t b = _s.find_last_not_of(WS);
  return _s.substr(a, b - a + 1);
}

bool ToInt(const std::string& _s, int& _out) {
  if (_s.empty()) return false;
  auto [end, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
  // The whole text must be a number that fits an int. A minus sign is accepted, a plus sign or
  // surrounding space is not.
  return ec == std::errc() && end == _s.data() + _s.size();
}

}  // namespace

std::map<std::string, LockEntry> ParseLockTable(const std::string& _text, const std::string& _file) {
  std::map<std::string, LockEntry> table;
  auto lines = Split(_text, '\n');
  for (size_t l = 0; l < lines.size(); ++l) {
    int line = int(l) + 1;
    auto parts = Split(lines[l], ',');
    std::string name = Trim(parts[0]);
    // A final newline leaves one empty last line, stored under the empty name. Another blank line
    // repeats that name and fails.
    if (table.count(name))
      throw ContentError(_file, line, name.empty() ? "a second empty line (an empty name may appear once)" : "category " + name + " is listed twice");
    LockEntry entry;
    entry.Line = line;
    for (size_t p = 1; p < parts.size(); ++p) {
      // Each field is a cost followed by the items it applies to: "Name, ad 3 4, 100 5" gives
      // items 3 and 4 the cost LOCK_AD and item 5 the cost 100. An empty field, as after a
      // trailing comma, fails as a bad cost.
      auto tokens = Split(Trim(parts[p]), ' ');
      int cost = 0;
      if (tokens[0] == "ad") cost = LOCK_AD;
      else if (!ToInt(tokens[0], cost)) throw ContentError(_file, line, "cost \"" + tokens[0] + "\" is neither a number nor \"ad\"");
      for (size_t t = 1; t < tokens.size(); ++t) {
        int index = 0;
        if (!ToInt(tokens[t], index))
          throw ContentError(_file, line, tokens[t].empty() ? "two spaces in a row (an empty item index)" : "item index \"" + tokens[t] + "\" is not a number");
        // An item may have one price per category, even if the second price is the same.
        if (!entry.Costs.emplace(index, cost).second)
          throw ContentError(_file, line, "item " + std::to_string(index) + " of " + name + " is priced twice");
      }
    }
    table[name] = entry;
  }
  return table;
}

std::map<std::string, TransparencyEntry> ParseTransparencyTable(const std::string& _text, const std::string& _file) {
  std::map<std::string, TransparencyEntry> table;
  auto lines = Split(_text, '\n');
  for (size_t l = 0; l < lines.size(); ++l) {
    int line = int(l) + 1;
    auto parts = Split(Trim(lines[l]), ',');
    std::string name = Trim(parts[0]);
    if (table.count(name))
      throw ContentError(_file, line, name.empty() ? "a second empty line (an empty name may appear once)" : "category " + name + " is listed twice");
    TransparencyEntry entry;
    entry.Line = line;
    for (size_t p = 1; p < parts.size(); ++p) {
      auto tokens = Split(Trim(parts[p]), ' ');
      // Unlike in the lock table, an empty field is skipped, so a trailing comma does no harm.
      if (tokens[0].empty()) continue;
      int index = 0;
      if (!ToInt(Trim(tokens[0]), index)) throw ContentError(_file, line, "item index \"" + tokens[0] + "\" is not a number");
      // A bare index means 0.5, which is why TransparencyTableText leaves that value out.
      double value = 0.5;
      if (tokens.size() > 1) {
        std::string v = Trim(tokens[1]);
        char* end = nullptr;
        value = std::strtod(v.c_str(), &end);
        // strtod reads nothing from an empty text and stops at its end, so emptiness needs its own
        // test. Two spaces between index and opacity end up here.
        if (v.empty() || *end) throw ContentError(_file, line, "opacity \"" + v + "\" is not a number");
      }
      if (tokens.size() > 2) throw ContentError(_file, line, "an entry is an index and at most one opacity");
      entry.Items.push_back({index, value});
    }
    table[name] = entry;
  }
  return table;
}

std::vector<std::vector<int>> ParseParticleTable(const std::string& _text, const std::string& _file) {
  std::vector<std::vector<int>> rows;
  auto lines = Split(_text, '\n');
  for (size_t l = 0; l < lines.size(); ++l) {
    std::vector<int> row;
    // Row l belongs to sheet level l and its first number to item 1, so a skipped value would
    // shift the items after it. Empty positions therefore fail, and so does a newline at the end
    // of the file; ParticleTableText writes none.
    for (auto& token : Split(lines[l], ' ')) {
      int v = 0;
      if (!ToInt(Trim(token), v))
        throw ContentError(_file, int(l) + 1, Trim(token).empty() ? "an empty position (two spaces, or an empty line)" : "position \"" + token + "\" is not a number");
      row.push_back(v);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace tools
