/*
 * Turns the session's saved choices into points, coins and result text. In Events, EventsScore
 * feeds EventsReward, and EventsResult prints both; in Looks, LooksReward goes straight to
 * LooksResult. IsLookComplete is separate from the rating and looks only at which categories hold
 * a saved item.
 */
#include "game/styling/Scoring.h"

#include <charconv>
#include <clocale>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/Session.h"
#include "game/styling/EventItems.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

constexpr const char* COIN_SPRITE = "<sprite index=\"0\">";

}  // namespace

float Scoring::EventsScore(const Session& _session) {
  // For example, matching Bluza, Pantaloni and Pantofi give 1 + 1.5 + 1.5 + 0.5 = 4.5, and five
  // makeup categories raise that to 6.5.
  float score = START_SCORE;
  for (const Row& row : TABLE) {
    int index = _session.GetSavedLayer(row.Category);
    // 0 is the default look: nothing was chosen, whatever block 0 would fall in.
    if (index != 0 && IsItemGoodForEvent(_session.Level, index)) {
      score += row.Points;
      engine::Log::Info("OK " + Extensions::Color(row.Category, "cyan"));
    }
  }
  if (_session.MakeupCategoriesUsed >= MAKEUP_CATEGORIES_FOR_POINTS) {
    score += MAKEUP_POINTS;
    engine::Log::Info("OK " + Extensions::Color("Makeup", "cyan"));
  }
  return score;
}

int Scoring::EventsReward(float _score) { return int(std::lround(_score * float(COINS_PER_POINT))); }

int Scoring::LooksReward(const Session& _session) {
  // The two rewards are independent and add up: 4 makeup and 6 dress-up categories give 75, while
  // 3 and 6 give 50.
  int reward = 0;
  if (_session.MakeupCategoriesUsed >= LOOKS_MAKEUP_CATEGORIES) reward += LOOKS_MAKEUP_REWARD;
  if (_session.DressupCategoriesUsed >= LOOKS_DRESSUP_CATEGORIES) reward += LOOKS_DRESSUP_REWARD;
  return reward;
}

std::string Scoring::LooksResult(int _reward) { return "Reward: " + std::to_string(_reward) + COIN_SPRITE; }

std::string Scoring::EventsResult(float _score, int _reward) {
  return "Score: " + ShortestNumber(_score) + "/10\n" + LooksResult(_reward);
}

std::string Scoring::ShortestNumber(float _value) {
  // A null or empty separator falls back to ".", so the digits never run together.
  const std::lconv* numeric = std::localeconv();
  return ShortestNumber(_value, numeric && numeric->decimal_point && *numeric->decimal_point ? numeric->decimal_point : ".");
}

std::string Scoring::ShortestNumber(float _value, std::string_view _decimalPoint) {
  char digits[64];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, _value, std::chars_format::fixed);
  if (error != std::errc()) return std::to_string(_value);  // beyond any score; kept readable all the same
  std::string text(digits, end);
  // to_chars writes "." whatever the locale, so the separator is put in afterwards: 6.5 with ","
  // becomes "6,5". A whole value such as 10 has no dot and stays as it is.
  if (size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, _decimalPoint);
  return text;
}

bool Scoring::IsLookComplete(const Session& _session) {
  auto chosen = [&](const char* _category) { return _session.GetSavedLayer(_category) != 0; };
  // Rochie counts as both top and bottom, so Rochie with Pantofi is complete, while Bluza with
  // Pantofi still lacks a bottom.
  bool top = chosen("Bluza") || chosen("Rochie");
  bool bottom = chosen("Pantaloni") || chosen("Fusta") || chosen("Rochie");
  return top && bottom && chosen("Pantofi");
}

}  // namespace game
