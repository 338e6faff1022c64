#pragma once
// InputBlock: the scoped guard of a flow that must not be interrupted (a panel move, a scene change, a
// coin count-down, a wheel spin, a photo capture). Making one sets GameManager::BlockKeys and shows the
// click blocker; releasing it (Release, or the destructor on any way out: a return, a failure, a
// coroutine that stopped because its object died) lifts both.
//
//   engine::Task<> CoinPanel::CountDown() {
//     InputBlock block;                               // keys and touches off from here
//     co_await engine::WhileAlive(this, Tick());      // a failure or a dead panel still lifts it
//   }                                                 // lifted here
//
// The switches stay plain, last writer wins: a release lifts both whatever other flow still runs, and
// anyone's direct write takes effect at once. Nothing counts the guards, so no flow can come to rely on
// a block outliving its own guard (an age check that opens a panel during the first scene change must
// get its touches once that panel is shown).
//
// A flow that awaits another blocking flow (a scene change awaiting the loading panel's move) is written
// to after that wait: the inner flow's release was the last write. The outer flow calls Renew() right
// after the await. A finished task hands control straight back to its awaiter, so no frame, no touch and
// no key falls between the inner release and the renewal: the outer block stays in force for the whole
// outer flow. A flow that hands the game back before it ends (a scene change before its after-load
// point) calls Release() there; the destructor then does nothing, so it cannot lift a block that a later
// flow has set meanwhile.
namespace game {

class InputBlock {
 public:
  InputBlock();
  ~InputBlock();
  InputBlock(InputBlock&& _other) noexcept;
  InputBlock& operator=(InputBlock&& _other) noexcept;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

  // Sets both switches again while the guard is held (after a nested flow lifted them); nothing once
  // released.
  void Renew();
  // Lifts both switches the first time; later calls do nothing.
  void Release();
  bool Held() const { return held; }

 private:
  static void Write(bool _block);
  bool held = true;
};

}  // namespace game
