/*
 * Carries the fraction of a coin from frame to frame, so rounding down loses none.
 */
#include "game/menus/CoinCountDown.h"

#include <climits>
#include <cmath>

namespace game {

CoinCountDown::CoinCountDown(int _start) : value(_start), speed(_start / DURATION) {}

int CoinCountDown::Advance(double _deltaTime) {
  if (value <= 0) return 0;
  rolling += speed * _deltaTime;
  double whole = std::floor(rolling);
  // From 100 coins the speed is 50: a 0.03 s frame adds 1.5, takes 1 and keeps 0.5.
  int n = whole <= 0 ? 0 : whole >= double(value) ? value : int(whole);
  value -= n;
  rolling -= n;
  return n;
}

int CoinCountDown::ChangedBalance(int _balance, int _change) {
  long long sum = (long long)_balance + (long long)_change;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return int(sum);
}

}  // namespace game
