#pragma once
// XMLData: the player's persistent record, one per installation, kept in the file "data" of the data
// folder (plain XML with root XMLData, or gzip-compressed when DataSettings::HideData is on).
//
// Index: the document's fields · static properties · operations · hooks for other modules · parsing
//
// Everything goes through static members. The first access loads the file, or creates it with the
// new-record values; property writes change only memory until Save.
//
// Faults handled here (beyond the plain load and save), by the load-or-recover routine of DataStore:
//   - Save goes through AtomicFile: a failed save leaves the former file byte-identical and reports.
//   - A file that exists but is damaged (not XML, not a gzip stream that inflates within 4 MiB, the
//     wrong root) is moved aside as "data.corrupt-<stamp>", the reason is logged, and a fresh record
//     is made and saved, as on a first start. One unreadable value (a number, a timestamp) only costs
//     that value: it is logged and keeps its new-record value.
//   - A file that cannot be read at all (a disk failure, a folder or a FIFO in its place) is never
//     replaced: the failure is logged once, the game plays on the new-record values (volumes 0.5), and
//     every Save is refused until Unload. No property access throws.
//   - A record that has grown past the 4 MiB the reader accepts is not saved (TooLarge).
//   - LastLooksUnlocked or LastEventsUnlocked outside 1..LAST_LEVEL (0, negative, past the last level)
//     is logged and read as the nearest end of that range, so the next save writes it put right.
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/IoResult.h"
#include "game/data/DataEvent.h"
#include "game/data/DateTime.h"

namespace game {

class XMLData {
 public:
  // ---- the document's content (attribute names in the comments) ----
  struct LevelData {
    struct CategoryUnlocks {
      std::string Name;          // "Name": the category's catalogue entry name, e.g. "Rochie"
      std::vector<int> Unlocks;  // "Unlocks"/"Unlock": 1-based item indices, in the order unlocked
    };
    int Level = 0;                            // "Level": the lock-table index
    std::vector<CategoryUnlocks> Categories;  // "Categories"/"Category"
  };

  float music = 0.5f;                // "Music"
  float sound = 0.5f;                // "Sound"
  bool adConsent = true;             // "AdConsent"
  std::string birthday;              // "Birthday" (timestamp text; the minimum date when none was entered)
  bool openedRate = false;           // "OpenedRate"
  int autoRate = 63;                 // "AutoRate": bit (level - 1) = a rating reminder still to offer
  int coins = 1000;                  // "Coins": stored, never changed (see Coins)
  int lastLooksUnlocked = 1;         // "LastLooksUnlocked"
  int lastEventsUnlocked = 1;        // "LastEventsUnlocked"
  std::string lastReward;            // "LastReward"
  int coinRewardsToday = 0;          // "CoinRewardsToday"
  std::string lastWheelSpin;         // "LastWheelSpin"
  std::string lastWheelSpinUnlocked; // "LastWheelSpinUnlocked"
  int spinRewardsUnlocked = 0;       // "SpinRewardsUnlocked"
  bool lsLooksTutorial = false;      // "LSLooksTutorial"
  bool lsEventsTutorial = false;     // "LSEventsTutorial"
  std::vector<LevelData> Levels;     // "Levels"/"Level"

  // A new record: the values above, every timestamp the minimum date in the form timestamps are written in.
  XMLData();

  static constexpr int COINS_UNLIMITED = INT_MAX;
  static constexpr int MINOR_AGE_LIMIT = 13;
  // Levels per mode. A progress value read from a file is kept inside 1..LAST_LEVEL, so level 1 is
  // always playable and no level past the last one is ever unlocked, whatever the file held.
  static constexpr int LAST_LEVEL = 6;
  static constexpr const char* FILE_NAME = "data";

  // ---- static properties ----
  static float MusicVolume();
  static void SetMusicVolume(float _value);  // clamped to 0..1, passed to the audio hook, stored
  static float SoundVolume();
  static void SetSoundVolume(float _value);
  static bool AdConsent();
  static void SetAdConsent(bool _value);  // raises OnAdConsentChanged only when the value changes
  static DateTime Birthday();
  static void SetBirthday(DateTime _value);
  static int Age();  // whole years since Birthday, -1 when none was entered
  static bool IsMinor() { return Age() < MINOR_AGE_LIMIT; }
  static bool OpenedRate();
  static void SetOpenedRate(bool _value);
  static int AutoRate();
  static void SetAutoRate(int _value);
  // The balance is unlimited: reads give COINS_UNLIMITED, writes store and raise nothing. Both still
  // load the record first, like every property.
  static int Coins();
  static void SetCoins(int _value);
  static int LastLooksUnlocked();
  static void SetLastLooksUnlocked(int _value);
  static int LastEventsUnlocked();
  static void SetLastEventsUnlocked(int _value);
  static DateTime LastReward();
  static void SetLastReward(DateTime _value);
  static int CoinRewardsToday();  // 0 when LastReward is not today (memory only)
  static void SetCoinRewardsToday(int _value);
  static DateTime LastWheelSpin();
  static void SetLastWheelSpin(DateTime _value);
  static DateTime LastWheelSpinUnlocked();
  static void SetLastWheelSpinUnlocked(DateTime _value);
  static int SpinRewardsUnlocked();  // 0 when LastWheelSpinUnlocked is not today (memory only)
  static void SetSpinRewardsUnlocked(int _value);
  static bool LSLooksTutorial();
  static void SetLSLooksTutorial(bool _value);
  static bool LSEventsTutorial();
  static void SetLSEventsTutorial(bool _value);

  // Raised with the new consent. Subscribers: the pause panel while open, the advertising set-up.
  static inline DataEvent<bool> OnAdConsentChanged;

  // ---- operations ----
  // Writes the record (loading it first if need be). Logs and returns the error on failure; the former
  // file is then unchanged. Refused after a load that could not read the file.
  static engine::IoStatus Save();
  // A fresh record that keeps the birthday, the consent and the daily stamps; the kept values are in
  // memory only until the next Save. The fresh record itself is saved (it replaces the file). Refused,
  // with nothing changed, after a load that could not read the file.
  static engine::IoStatus Reset();
  static bool IsUnlocked(int _level, const std::string& _category, int _index);
  static void SetLockStatus(int _level, const std::string& _category, int _index, bool _locked);

  // ---- hooks for modules that come later ----
  // The audio manager installs these so that volume writes reach it at once.
  static inline std::function<void(float)> OnMusicVolumeSet;
  static inline std::function<void(float)> OnSoundVolumeSet;
  // Forgets the in-memory record without saving; the next access loads again (tests, and a change of
  // data folder).
  static void Unload();
  static bool IsLoaded();
  // Loads now instead of at the first access. Reports what the load met: a file that could not be read
  // (the record holds the new-record values and saves are refused), or a failed first save.
  static engine::IoStatus EnsureLoaded();

  // ---- parsing, on bytes so the fuzz target needs no files ----
  // Damaged documents fail with Corrupt (or TooLarge); unreadable single values are logged and skipped.
  static engine::IoResult<XMLData> Parse(std::string_view _bytes);
  static engine::IoResult<XMLData> FromXml(std::string_view _xml);
  std::string ToXml() const;

 private:
  static XMLData& Record();  // the in-memory record, loaded on first use
  static std::filesystem::path Path();
  static DateTime ReadStamp(const std::string& _text);
  static int DailyCounter(int& _counter, const std::string& _stamp);
  void RepairStamps();
  void RepairProgress();
};

}  // namespace game
