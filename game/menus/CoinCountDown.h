#pragma once
// CoinCountDown: the count both coin panels play while a coin flies. Whatever the amount, it takes about
// DURATION seconds: the speed is the start value / DURATION coins per second, and the coins due are
// taken off in whole numbers as the frames' scaled time adds up. An award of 1 coin therefore shows 1
// until the sum reaches a whole coin, at about 2 s, then 0; a count of 0 has no frames at all.
//
// Run is the per-frame loop. It renews the panel's input block on every counting frame, before the
// frame's wait: another flow that lifted the switches meanwhile (last writer wins) cannot leave the back
// key or a tap free to interrupt the count.
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/core/InputBlock.h"

namespace game {

class CoinCountDown {
 public:
  static constexpr double DURATION = 2;  // seconds, whatever the amount

  explicit CoinCountDown(int _start);

  int Value() const { return value; }
  bool Done() const { return value <= 0; }
  // Adds one frame of _deltaTime scaled seconds and takes off the whole coins now due; returns how many
  // (0 while the rolling sum is below a coin, never more than the value left).
  int Advance(double _deltaTime);

  // Counts _start down, one step a frame in the update phase: while coins are left, renews _block, waits
  // for the next frame and calls _step(n, remaining) for the n coins counted in it. Ends early, like any
  // wait of _owner's, when _owner dies; the caller wraps its own await in WhileAlive too.
  template <class Step>
  static engine::Task<> Run(const engine::Object* _owner, InputBlock& _block, int _start, Step _step);

  // _balance changed by _change, held within int: the balance reads as the largest int (unlimited), so a
  // plain sum would overflow.
  static int ChangedBalance(int _balance, int _change);

 private:
  int value;
  double speed;         // coins per second
  double rolling = 0;   // time-weighted coins not yet taken off
};

template <class Step>
engine::Task<> CoinCountDown::Run(const engine::Object* _owner, InputBlock& _block, int _start, Step _step) {
  CoinCountDown count(_start);
  while (!count.Done()) {
    _block.Renew();
    co_await engine::WhileAlive(_owner, engine::NextFrame());
    if (int n = count.Advance(engine::Time::DeltaTime()); n > 0) _step(n, count.Value());
  }
}

}  // namespace game
