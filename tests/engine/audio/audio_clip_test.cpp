#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioClip;
using engine::AudioSystem;

namespace {

struct LengthCase {
  int Rate;
  int Channels;
  int Frames;
  double Seconds;
};

// Different rates and layouts make the device path resample and remix, which must not change the length.
const LengthCase LENGTH_CASES[] = {
    {48000, 1, 24000, 0.5},
    {44100, 2, 44100, 1.0},
    {22050, 1, 5513, 0.25},
    {8000, 2, 800, 0.1},
};

class AudioClipWithDevice : public audio_test::AudioFixture {};

class AudioClipSilent : public audio_test::AudioFixture {
 protected:
  AudioClipSilent() : AudioFixture("nonexistent") {}
};

// One Ogg page; CRCs are not checked by the length reader, so they are left zero.
void AppendOggPage(std::vector<unsigned char>& _out, uint64_t _granule, const std::vector<unsigned char>& _data) {
  for (char c : std::string("OggS")) _out.push_back(static_cast<unsigned char>(c));
  _out.push_back(0);
  _out.push_back(0);
  audio_test::PutLittle(_out, static_cast<uint32_t>(_granule), 4);
  audio_test::PutLittle(_out, static_cast<uint32_t>(_granule >> 32), 4);
  audio_test::PutLittle(_out, 1, 4);
  audio_test::PutLittle(_out, 0, 4);
  audio_test::PutLittle(_out, 0, 4);
  _out.push_back(1);
  _out.push_back(static_cast<unsigned char>(_data.size()));
  _out.insert(_out.end(), _data.begin(), _data.end());
}

// The identification page, _fillers pages of audio, the last page with a sample position, and a page
// on which no packet ends.
std::vector<unsigned char> MakeOggHeaders(uint32_t _rate, uint64_t _lastGranule, int _fillers = 1,
                                          size_t _fillerBytes = 40) {
  std::vector<unsigned char> id = {0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
  audio_test::PutLittle(id, _rate, 4);
  id.resize(30, 0);
  std::vector<unsigned char> ogg;
  AppendOggPage(ogg, 0, id);
  for (int i = 1; i <= _fillers; ++i) AppendOggPage(ogg, 1000u * uint64_t(i), std::vector<unsigned char>(_fillerBytes, 7));
  AppendOggPage(ogg, _lastGranule, std::vector<unsigned char>(40, 9));
  AppendOggPage(ogg, UINT64_MAX, std::vector<unsigned char>(10, 3));  // no packet ends here
  return ogg;
}

// Whatever the layout, a file at least STREAM_SECONDS long streams and its length comes from its header.
struct StreamCase {
  const char* What;
  audio_test::WavLayout Layout;
  double Seconds;
  bool Streams;
};

const int STREAM_FRAMES = int(8000 * AudioClip::STREAM_SECONDS);

const StreamCase STREAM_CASES[] = {
    {"PCM, mono", {.Frames = 12 * 8000}, 12, true},
    {"exactly the streaming length", {.Rate = 22050, .Channels = 2, .Frames = int(22050 * AudioClip::STREAM_SECONDS)},
     AudioClip::STREAM_SECONDS, true},
    {"a little shorter: decoded whole", {.Frames = STREAM_FRAMES - 80}, AudioClip::STREAM_SECONDS - 0.01, false},
    {"float, stereo", {.Format = 3, .Channels = 2, .Bits = 32, .Frames = 11 * 8000}, 11, true},
    {"extensible, with chunks around fmt", {.Frames = 12 * 8000, .Extensible = true, .Before = "pads", .Between = "INFOtags"},
     12, true},
    {"a data size past the end of the file", {.Frames = 12 * 8000, .ClaimedFrames = 40 * 8000}, 12, true},
};

}  // namespace

TEST_F(AudioClipWithDevice, LengthComesFromTheDecodedSamples) {
  ASSERT_TRUE(opened) << "the dummy driver should always open";
  for (const auto& c : LENGTH_CASES) {
    auto clip = AudioClip::FromBytes("Tone", audio_test::MakeWav(c.Rate, c.Channels, c.Frames));
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), c.Seconds, 0.002) << c.Rate << " Hz, " << c.Channels << " channels";
    EXPECT_EQ(clip->Name(), "Tone");
  }
}

TEST_F(AudioClipSilent, LengthComesFromTheFileWithoutADevice) {
  ASSERT_FALSE(opened);
  for (const auto& c : LENGTH_CASES) {
    auto clip = AudioClip::FromBytes("Tone", audio_test::MakeWav(c.Rate, c.Channels, c.Frames));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), c.Seconds, 0.0002) << c.Rate << " Hz, " << c.Channels << " channels";
  }
}

TEST_F(AudioClipSilent, OggLengthIsTheLastGranuleOverTheRate) {
  auto clip = AudioClip::FromBytes("Music", MakeOggHeaders(44100, 44100 * 3 / 2));
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
}

TEST_F(AudioClipSilent, UndecodableBytesAreRefusedWithTheClipName) {
  auto wav = audio_test::MakeWav(48000, 1, 100);
  std::vector<unsigned char> noVorbis = MakeOggHeaders(44100, 100);
  noVorbis[28] = 0x05;  // not an identification header
  const std::vector<std::vector<unsigned char>> inputs = {
      {},
      {'M', 'T', 'h', 'd', 0, 0, 0, 6},
      std::vector<unsigned char>(wav.begin(), wav.begin() + 20),  // cut inside the header
      noVorbis,
      {'O', 'g', 'g', 'S', 0},
  };
  for (size_t i = 0; i < inputs.size(); ++i) {
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::FromBytes("Broken", inputs[i]), nullptr) << "input " << i;
    EXPECT_TRUE(log.Contains("Broken")) << "input " << i;
  }
}

TEST_F(AudioClipWithDevice, UndecodableBytesAreRefusedWithTheClipName) {
  engine::LogCapture log;
  const std::vector<unsigned char> junk = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'};
  EXPECT_EQ(AudioClip::FromBytes("Broken", junk), nullptr);
  EXPECT_TRUE(log.Contains("Broken"));
}

TEST_F(AudioClipWithDevice, FileClipIsNamedAfterItsStemUnlessNamed) {
  auto dir = std::filesystem::temp_directory_path() / ("dazzle-clip-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto wav = audio_test::MakeWav(48000, 1, 4800);
  std::ofstream(dir / "Click UI.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                              static_cast<std::streamsize>(wav.size()));
  auto clip = AudioClip::FromFile(dir / "Click UI.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Click UI");
  EXPECT_NEAR(clip->Length(), 0.1, 0.002);
  EXPECT_EQ(AudioClip::FromFile(dir / "Click UI.wav", "Click Panels")->Name(), "Click Panels");
  EXPECT_EQ(AudioClip::FromFile(dir / "missing.wav"), nullptr);
  std::filesystem::remove_all(dir);
}

// A clip file replaced by a FIFO (no writer) or a folder is refused at once instead of blocking the game
// in open() for ever.
TEST_F(AudioClipWithDevice, AFileThatIsNotARegularFileIsRefusedWithoutWaiting) {
  auto dir = std::filesystem::temp_directory_path() / ("dazzle-clip-kind-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Folder.wav");
  ASSERT_EQ(::mkfifo((dir / "Pipe.wav").c_str(), 0600), 0);
  for (const char* name : {"Pipe.wav", "Folder.wav"}) {
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::FromFile(dir / name), nullptr) << name;
    EXPECT_TRUE(log.Contains(std::string(name) + " cannot be read")) << name;
  }
  std::filesystem::remove_all(dir);
}

// ---- streamed clips ----

TEST_F(AudioClipWithDevice, ALongFileStreamsFromTheMixerAndAShortOneIsDecodedWhole) {
  ASSERT_TRUE(opened);
  for (const auto& c : STREAM_CASES) {
    audio_test::WriteFile(dir / "clip.wav", audio_test::MakeWav(c.Layout));
    auto clip = AudioClip::FromFile(dir / "clip.wav", "Music");
    ASSERT_NE(clip, nullptr) << c.What;
    EXPECT_EQ(clip->Streams(), c.Streams) << c.What;
    EXPECT_EQ(clip->Music() != nullptr, c.Streams) << c.What;
    EXPECT_EQ(clip->Chunk() != nullptr, !c.Streams) << c.What;
    EXPECT_NEAR(clip->Length(), c.Seconds, 0.002) << c.What;
  }
}

TEST_F(AudioClipSilent, ALongFileStreamsWithTheLengthOfItsHeader) {
  std::vector<StreamCase> cases(std::begin(STREAM_CASES), std::end(STREAM_CASES));
  cases.push_back({"chunks of odd sizes, padded", {.Frames = 12 * 8000, .Before = "pad", .Between = "INFOtag"}, 12, true});
  for (const auto& c : cases) {
    audio_test::WriteFile(dir / "clip.wav", audio_test::MakeWav(c.Layout));
    auto clip = AudioClip::FromFile(dir / "clip.wav", "Music");
    ASSERT_NE(clip, nullptr) << c.What;
    EXPECT_EQ(clip->Streams(), c.Streams) << c.What;
    EXPECT_EQ(clip->Music(), nullptr) << c.What;
    EXPECT_EQ(clip->Chunk(), nullptr) << c.What;
    EXPECT_NEAR(clip->Length(), c.Seconds, 0.0002) << c.What;
  }
}

// Longer than the largest Ogg page, so the last page is found in the tail of the file, not its head.
TEST_F(AudioClipSilent, ALongOggFileStreamsWithItsLengthFromItsFirstAndLastPages) {
  std::vector<unsigned char> ogg = MakeOggHeaders(44100, 44100 * 20, 400, 250);
  ASSERT_GT(ogg.size(), size_t(27 + 255 + 255 * 255));
  audio_test::WriteFile(dir / "music.ogg", ogg);
  auto clip = AudioClip::FromFile(dir / "music.ogg");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->Streams());
  EXPECT_DOUBLE_EQ(clip->Length(), 20);

  audio_test::WriteFile(dir / "short.ogg", MakeOggHeaders(44100, 44100 * 3 / 2));
  auto shortClip = AudioClip::FromFile(dir / "short.ogg");
  ASSERT_NE(shortClip, nullptr);
  EXPECT_FALSE(shortClip->Streams());
  EXPECT_DOUBLE_EQ(shortClip->Length(), 1.5);
}

// SDL_mixer's stream reader misses the chunk after an odd-sized one (it does not skip the padding byte);
// its whole-file reader does not, so such a file still plays.
TEST_F(AudioClipWithDevice, ALongFileTheMixerCannotStreamIsDecodedWholeInstead) {
  audio_test::WriteFile(dir / "music.wav", audio_test::MakeWav({.Frames = 12 * 8000, .Between = "INFOtag"}));
  engine::LogCapture log;
  auto clip = AudioClip::FromFile(dir / "music.wav", "Music");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->Streams());
  EXPECT_NE(clip->Chunk(), nullptr);
  EXPECT_NEAR(clip->Length(), 12, 0.002);
  EXPECT_EQ(log.Count("Music cannot stream"), 1);

  // Pages, but no Vorbis in them: neither reader takes it, and the failure names the clip.
  audio_test::WriteFile(dir / "music.ogg", MakeOggHeaders(44100, 44100 * 20));
  EXPECT_EQ(AudioClip::FromFile(dir / "music.ogg", "Broken Music"), nullptr);
  EXPECT_TRUE(log.Contains("Broken Music does not load"));
}

// The game's own sounds: the music loop streams, the effects are ready in memory.
TEST_F(AudioClipWithDevice, TheGamesMusicStreamsAndItsEffectsAreDecodedWhole) {
  std::filesystem::path audio = std::filesystem::path(DAZZLE_CONTENT_BUILD_DIR) / "baked" / "audio";
  auto music = AudioClip::FromFile(audio / "Music.wav");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Streams());
  EXPECT_NE(music->Music(), nullptr);
  EXPECT_NEAR(music->Length(), 32, 0.001);
  for (const char* effect : {"Click UI", "Fanfare", "Particles"}) {
    auto clip = AudioClip::FromFile(audio / (std::string(effect) + ".wav"));
    ASSERT_NE(clip, nullptr) << effect;
    EXPECT_FALSE(clip->Streams()) << effect;
    EXPECT_NE(clip->Chunk(), nullptr) << effect;
  }
}
