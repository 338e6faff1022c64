/*
 * Builds a sequence's timeline by passing each step, with the handle's id, to the functions in
 * detail. The handle itself stores no steps, so copies of it build the same sequence. Appended,
 * joined and inserted children all go through Add, while intervals and callbacks have their own
 * calls.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {
// Placement codes passed on as plain ints, so they must agree with how the detail functions read
// them. The time argument is 0 except with INSERT.
constexpr int APPEND = 0, JOIN = 1, INSERT = 2;
}

// Passes on only the child's id, so the child's handle may be a temporary.
Sequence& Sequence::Add(TweenId _child, int _where, float _time) {
  detail::AddToSequence(id, _child, _where, _time);
  return *this;
}

Sequence& Sequence::Append(Tween _tween) { return Add(_tween.Id(), APPEND, 0); }
Sequence& Sequence::Append(Sequence _sequence) { return Add(_sequence.Id(), APPEND, 0); }
Sequence& Sequence::Join(Tween _tween) { return Add(_tween.Id(), JOIN, 0); }
Sequence& Sequence::Join(Sequence _sequence) { return Add(_sequence.Id(), JOIN, 0); }
Sequence& Sequence::Insert(float _time, Tween _tween) { return Add(_tween.Id(), INSERT, _time); }
Sequence& Sequence::Insert(float _time, Sequence _sequence) { return Add(_sequence.Id(), INSERT, _time); }

Sequence& Sequence::AppendInterval(float _seconds) {
  // The last argument picks the end: false adds the gap after the existing steps, true puts it
  // before them.
  detail::AddSequenceInterval(id, _seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float _seconds) {
  detail::AddSequenceInterval(id, _seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> _callback) {
  detail::AddSequenceCallback(id, std::move(_callback), APPEND, 0);
  return *this;
}

Sequence& Sequence::InsertCallback(float _time, std::function<void()> _callback) {
  detail::AddSequenceCallback(id, std::move(_callback), INSERT, _time);
  return *this;
}

}  // namespace engine
