#pragma once
// How the end screen rates a finished look.
//
// Events: a look starts at 1 point; every category of TABLE whose saved item belongs to the session's
// event earns its points, and five or more makeup categories earn 2 more. The dress-up categories
// exclude each other (a dress clears top, skirt and trousers; a skirt clears trousers), so a complete,
// matching look reaches exactly 10. Ten coins a point.
// Looks: nothing is scored; 25 coins for four makeup categories and 50 for six dress-up ones.
#include <array>
#include <string>
#include <string_view>

namespace game {

class Session;

struct Scoring {
  struct Row {
    const char* Category;  // the catalogue entry's name, which keys the session's saved items
    float Points;
  };
  // In the order the categories are checked (and logged).
  static constexpr std::array<Row, 10> TABLE{{{"Coafura", 0.5f},
                                              {"Bluza", 1.5f},
                                              {"Fusta", 1.5f},
                                              {"Pantaloni", 1.5f},
                                              {"Rochie", 3},
                                              {"Colier", 0.5f},
                                              {"Jacheta", 1},
                                              {"Poseta", 1},
                                              {"Accesoriu", 0.5f},
                                              {"Pantofi", 0.5f}}};
  static constexpr float START_SCORE = 1;
  static constexpr float MAKEUP_POINTS = 2;
  static constexpr int MAKEUP_CATEGORIES_FOR_POINTS = 5;
  static constexpr int COINS_PER_POINT = 10;
  static constexpr float PASS_SCORE = 5;  // an Events level scored at least this unlocks the next one
  static constexpr int EVENTS_PERFECT_REWARD = 100;  // the reward of a score of 10
  static constexpr int LOOKS_MAKEUP_CATEGORIES = 4;
  static constexpr int LOOKS_MAKEUP_REWARD = 25;
  static constexpr int LOOKS_DRESSUP_CATEGORIES = 6;
  static constexpr int LOOKS_DRESSUP_REWARD = 50;

  // The Events score of the session's saved items for its level. Logs "OK " and the name of every
  // category that counts, in table order, then "OK Makeup" when the makeup counts.
  static float EventsScore(const Session& _session);
  // The score in coins, to the nearest whole coin.
  static int EventsReward(float _score);
  // The Looks reward: 0, 25, 50 or 75.
  static int LooksReward(const Session& _session);

  // The result label: "Reward: 75<sprite index="0">" in Looks; in Events the score out of 10 on a line
  // of its own above the reward ("Score: 6.5/10\nReward: 65<sprite index="0">").
  static std::string LooksResult(int _reward);
  static std::string EventsResult(float _score, int _reward);
  // The shortest text that reads back as _value, in plain decimals ("6.5", "10", "0.25"), written with
  // the decimal separator of the C library's numeric locale.
  static std::string ShortestNumber(float _value);
  static std::string ShortestNumber(float _value, std::string_view _decimalPoint);

  // A complete look: a top or a dress, a bottom or a dress, and shoes.
  static bool IsLookComplete(const Session& _session);
};

}  // namespace game
