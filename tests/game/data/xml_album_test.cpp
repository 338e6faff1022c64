/*
 * Runs the photo album against real files: the "album" XML file that lists the records, and a
 * "Photos" folder where each record has a stock file under its name and an edited copy under the
 * name plus "_edit". The album is static state that loads on first access, so tests call Save,
 * then Unload, then ask again to prove that something reached the disk. Later tests put folders,
 * links, FIFOs and damaged text where the album expects its own files and check that nothing
 * outside is touched. The asynchronous tests also pump the task scheduler by hand.
 */
#include "game/data/XMLAlbum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/io/ImageCodec.h"
#include "game/data/DataError.h"
#include "tests/engine/io/FifoWatchdog.h"
#include "tests/game/data/DataFixture.h"

using namespace game;
using game::testing::DataFixture;

namespace {

class XMLAlbumTest : public DataFixture {
 protected:
  // Puts the shade in the red channel and gradients in the other two, so photos with different
  // shades encode to different bytes. The gradients stay within a byte: 39 * 6 = 234 and 29 * 8 =
  // 232.
  static engine::Texture Photo(uint8_t _shade) {
    engine::Texture t = engine::Texture::Create(40, 30, engine::TextureFormat::RGB24).Value();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) t.SetPixel(x, y, {_shade, uint8_t(x * 6), uint8_t(y * 8), 255});
    return t;
  }
  std::filesystem::path Photos() const { return folder / "Photos"; }
};

}  // namespace

TEST_F(XMLAlbumTest, FirstAccessCreatesAnEmptyAlbum) {
  EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).empty());
  // The query alone loads the album, and a first load that finds no file writes an empty one at
  // once, without a call to Save.
  EXPECT_EQ(Read(folder / "album"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XMLAlbum>\n  <Photos />\n</XMLAlbum>\n");
}

TEST_F(XMLAlbumTest, PhotosAreNewestFirstAndKeptApartByMode) {
  // The names are added in time order with the Events photo in the middle, so the Looks list has
  // to skip it and reverse the other two.
  ASSERT_TRUE(XMLAlbum::AddPhoto("2024-06-15 10-30-00-5", GameType::Looks, Photo(10)));
  ASSERT_TRUE(XMLAlbum::AddPhoto("2024-06-15 10-31-00-17", GameType::Events, Photo(20)));
  ASSERT_TRUE(XMLAlbum::AddPhoto("2024-06-15 10-32-00-250", GameType::Looks, Photo(30)));
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks),
            (std::vector<std::string>{"2024-06-15 10-32-00-250", "2024-06-15 10-30-00-5"}));
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Events), std::vector<std::string>{"2024-06-15 10-31-00-17"});
  ASSERT_TRUE(XMLAlbum::Save());
  std::string saved = Read(folder / "album");
  // The file keeps the newest-first order as well, across both modes: 10-32 stands before 10-31.
  EXPECT_LT(saved.find("10-32-00-250"), saved.find("10-31-00-17"));
  EXPECT_NE(saved.find("<Photo Name=\"2024-06-15 10-31-00-17\" Type=\"Events\" Lights=\"0\" Filter=\"0\">"),
            std::string::npos);
  // Dropping the records makes the next query read the file again, so the checks below test what
  // was saved and not what was still in memory.
  XMLAlbum::Unload();
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).size(), 2u);
  EXPECT_EQ(XMLAlbum::GetPhoto("2024-06-15 10-31-00-17")->Type, GameType::Events);
  EXPECT_EQ(XMLAlbum::GetPhoto("nope"), nullptr);
}

TEST_F(XMLAlbumTest, AddPhotoWritesTwoIdenticalJpegFiles) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("p1", GameType::Looks, Photo(99)));
  std::string stock = Read(Photos() / "p1"), edited = Read(Photos() / "p1_edit");
  ASSERT_FALSE(stock.empty());
  // The edited file starts as a byte-for-byte copy of the stock photo, so a photo without edits
  // can be read through either path.
  EXPECT_EQ(stock, edited);
  std::vector<uint8_t> bytes(stock.begin(), stock.end());
  EXPECT_EQ(engine::ImageCodec::Detect(bytes), engine::ImageFileType::Jpeg);
  // Encoding the same pixels again gives the same bytes, which allows an exact comparison although
  // JPEG loses detail. Another quality setting would show up here.
  EXPECT_EQ(bytes, Photo(99).EncodeToJPG(75).Value());  // quality 75
  engine::Texture back = engine::ImageCodec::Decode(bytes).Value();
  EXPECT_EQ(back.Width(), 40);
  EXPECT_EQ(XMLAlbum::GetPhoto("p1")->ReadStockPhotoData().Value(), bytes);
}

TEST_F(XMLAlbumTest, RemovePhotoDeletesFilesAndRecord) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("a", GameType::Looks, Photo(1)));
  ASSERT_TRUE(XMLAlbum::AddPhoto("b", GameType::Looks, Photo(2)));
  ASSERT_TRUE(XMLAlbum::Save());
  std::string before = Read(folder / "album");
  // Removing a name that has no record succeeds and changes nothing, so the next save writes the
  // same bytes as before.
  ASSERT_TRUE(XMLAlbum::RemovePhoto("unknown"));
  ASSERT_TRUE(XMLAlbum::Save());
  EXPECT_EQ(Read(folder / "album"), before);

  // Keeps a shared pointer across the removal and the unload, for the checks at the end of the
  // test.
  std::shared_ptr<XMLAlbum::PhotoData> held = XMLAlbum::GetPhoto("a");
  ASSERT_TRUE(XMLAlbum::RemovePhoto("a"));
  EXPECT_FALSE(std::filesystem::exists(Photos() / "a"));
  EXPECT_FALSE(std::filesystem::exists(Photos() / "a_edit"));
  EXPECT_TRUE(std::filesystem::exists(Photos() / "b"));
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks), std::vector<std::string>{"b"});
  ASSERT_TRUE(XMLAlbum::Save());
  XMLAlbum::Unload();
  EXPECT_EQ(XMLAlbum::GetPhoto("a"), nullptr);
  // A record someone still holds stays valid; its files are gone.
  EXPECT_EQ(held->Name, "a");
  EXPECT_EQ(held->ReadEditedPhotoData().Code(), engine::IoErrorCode::NotFound);
}

TEST_F(XMLAlbumTest, APhotoWhoseFilesCannotBeDeletedKeepsItsRecord) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("a", GameType::Looks, Photo(1)));
  std::filesystem::remove(Photos() / "a");
  // The stock path now holds a folder with something in it, so deleting the photo fails.
  // RemovePhoto must then report the failure and keep the record, or the leftover would have no
  // entry in the album.
  std::filesystem::create_directories(Photos() / "a" / "x");  // unlink fails on a folder, root or not
  EXPECT_EQ(XMLAlbum::RemovePhoto("a").Code(), engine::IoErrorCode::WriteFailed);
  EXPECT_NE(XMLAlbum::GetPhoto("a"), nullptr);
}

TEST_F(XMLAlbumTest, MissingPhotoFileIsLoggedAndReportedAsNone) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Events, Photo(5)));
  // Only the edited file is gone. Reading it gives NotFound and a log line, while the stock file
  // still reads, since each file is looked up by itself.
  std::filesystem::remove(Photos() / "p_edit");
  engine::LogCapture log;
  EXPECT_EQ(XMLAlbum::GetPhoto("p")->ReadEditedPhotoData().Code(), engine::IoErrorCode::NotFound);
  EXPECT_TRUE(log.Contains("p does not exist"));
  EXPECT_TRUE(XMLAlbum::GetPhoto("p")->ReadStockPhotoData());
}

TEST_F(XMLAlbumTest, EditsRewriteOnlyTheEditedFile) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(5)));
  auto photo = XMLAlbum::GetPhoto("p");
  std::string stock = Read(Photos() / "p");
  // Writes "p_edit" and leaves "p" as it was; ResetEdits depends on this, because it restores the
  // edited file by copying the stock one.
  ASSERT_TRUE(photo->SetEditedPhoto(Photo(200)));
  EXPECT_EQ(Read(Photos() / "p"), stock);
  EXPECT_NE(Read(Photos() / "p_edit"), stock);
  ASSERT_TRUE(photo->ResetEdits());
  EXPECT_EQ(Read(Photos() / "p_edit"), stock);
  // Deletes both files of this record directly, without going through the album. Calling it again
  // succeeds because a missing file counts as already deleted.
  ASSERT_TRUE(photo->Dispose());
  EXPECT_FALSE(std::filesystem::exists(Photos() / "p"));
  EXPECT_TRUE(photo->Dispose());  // already gone: fine
}

TEST_F(XMLAlbumTest, StampsKeepTheirOrderAndValues) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(5)));
  auto photo = XMLAlbum::GetPhoto("p");
  photo->Lights = 2;
  photo->Filter = 4;
  // The indices are out of order and a category repeats, so sorting or merging the stamps on the
  // way to the file would be noticed. Order can matter where stamps overlap.
  photo->Stamps = {{"Stickere", 3, -120.5f, 44.25f, 1.5f, 270.f},
                   {"Stickere", 1, 0.1f, -0.3f, 0.75f, 12.345f},
                   {"Inimioare", 7, 3.f, 4.f, 1.f, 0.f}};
  ASSERT_TRUE(XMLAlbum::Save());
  std::string saved = Read(folder / "album");
  // Floats are written in a short form that still reads back to the same value: 0.1f becomes
  // "0.1", not "0.10000000149".
  EXPECT_NE(saved.find("<Stamp Category=\"Stickere\" Index=\"1\" X=\"0.1\" Y=\"-0.3\" Scale=\"0.75\" Rotation=\"12.345\" />"),
            std::string::npos);
  XMLAlbum::Unload();
  auto back = XMLAlbum::GetPhoto("p");
  ASSERT_EQ(back->Stamps.size(), 3u);
  EXPECT_EQ(back->Lights, 2);
  EXPECT_EQ(back->Filter, 4);
  // Exact comparison is intended: after the trip through text each float must be the same, not
  // merely close.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->Stamps[i].Category, photo->Stamps[i].Category);
    EXPECT_EQ(back->Stamps[i].Index, photo->Stamps[i].Index);
    EXPECT_EQ(back->Stamps[i].X, photo->Stamps[i].X);
    EXPECT_EQ(back->Stamps[i].Y, photo->Stamps[i].Y);
    EXPECT_EQ(back->Stamps[i].Scale, photo->Stamps[i].Scale);
    EXPECT_EQ(back->Stamps[i].Rotation, photo->Stamps[i].Rotation);
  }
}

TEST_F(XMLAlbumTest, UnsafeNamesAreNeverUsedAsPaths) {
  struct Case {
    const char* Name;
    bool Safe;
  } cases[] = {
      {"2024-06-15 10-30-00-5", true}, {"a.b", true}, {"", false}, {".", false}, {"..", false}, {"../x", false},
      {"a/b", false}, {"a\\b", false}, {"x..y", false}, {"tab\there", false}, {"new\nline", false}, {"del\x7f", false},
  };
  for (auto& c : cases) EXPECT_EQ(XMLAlbum::IsSafePhotoName(c.Name), c.Safe) << c.Name;

  // A victim file just outside the photos folder, reachable by "../x" and "../x_edit".
  Write(folder / "x", "victim");
  Write(folder / "x_edit", "victim");
  std::filesystem::create_directories(Photos());
  // Two of the three records have refused names, "../x" and the empty one. Loading drops each with
  // a log line, hence the count of 2, and keeps "ok" rather than giving up the whole album.
  Write(folder / "album",
        "<XMLAlbum><Photos><Photo Name=\"../x\" Type=\"Looks\" /><Photo Name=\"ok\" Type=\"Looks\" />"
        "<Photo Name=\"\" Type=\"Events\" /></Photos></XMLAlbum>");
  engine::LogCapture log;
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks), std::vector<std::string>{"ok"});
  EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(GameType::Events).empty());
  EXPECT_EQ(log.Count("not a safe file name"), 2);
  EXPECT_TRUE(XMLAlbum::RemovePhoto("../x"));  // no such record: nothing happens
  EXPECT_EQ(Read(folder / "x"), "victim");
  EXPECT_EQ(Read(folder / "x_edit"), "victim");

  // Adding checks the name before any file is written, so the call fails, the victim keeps its
  // text and no record appears.
  EXPECT_EQ(XMLAlbum::AddPhoto("../x", GameType::Looks, Photo(1)).Code(), engine::IoErrorCode::InvalidArgument);
  EXPECT_EQ(Read(folder / "x"), "victim");
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks), std::vector<std::string>{"ok"});
  // A record built by hand passes through neither loading nor AddPhoto, so Dispose and the read
  // methods have to check the name themselves.
  XMLAlbum::PhotoData rogue;
  rogue.Name = "../x";
  EXPECT_FALSE(rogue.Dispose());
  EXPECT_FALSE(rogue.ReadStockPhotoData());
  EXPECT_EQ(Read(folder / "x"), "victim");
}

TEST_F(XMLAlbumTest, DamagedAlbumIsMovedAsideAndCompressionWorks) {
  // The text stops inside a tag, so parsing fails. The file is renamed with a time suffix, which
  // keeps its bytes, and the album starts empty; the expected suffix relies on the fixture's fixed
  // clock.
  Write(folder / "album", "<XMLAlbum><Photos><Photo Name=\"a\"");
  EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).empty());
  EXPECT_EQ(Read(folder / "album.corrupt-20240615-103000"), "<XMLAlbum><Photos><Photo Name=\"a\"");

  // With this setting on, the album is saved as gzip, whose first byte is 0x1f. Reading it back
  // after the unload shows that loading unpacks it.
  DataSettings::SetHideData(true);
  ASSERT_TRUE(XMLAlbum::AddPhoto("z", GameType::Events, Photo(3)));
  ASSERT_TRUE(XMLAlbum::Save());
  std::string packed = Read(folder / "album");
  ASSERT_GE(packed.size(), 2u);
  EXPECT_EQ(uint8_t(packed[0]), 0x1f);
  XMLAlbum::Unload();
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Events), std::vector<std::string>{"z"});
}

TEST_F(XMLAlbumTest, UnknownTypeKeepsLooks) {
  // An unknown mode name costs only that attribute: the type stays at Looks, while the Lights
  // value of the same record is still read.
  Write(folder / "album", "<XMLAlbum><Photos><Photo Name=\"a\" Type=\"Party\" Lights=\"3\" /></Photos></XMLAlbum>");
  engine::LogCapture log;
  auto photo = XMLAlbum::GetPhoto("a");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Type, GameType::Looks);
  EXPECT_EQ(photo->Lights, 3);
  EXPECT_TRUE(log.Contains("unknown type"));
}

namespace {

// Runs frames until the task is done; the read happens on a worker thread meanwhile. A read that
// blocks (on a FIFO) is let go by its watchdog long before this gives up.
template <class T>
void RunUntilDone(const engine::Task<T>& _task) {
  // Twice the watchdog's patience, so a read stuck on a FIFO is released first and the test can
  // report it instead of ending here with an unfinished task.
  auto giveUp = std::chrono::steady_clock::now() + testing_support::FifoWatchdog::PATIENCE * 2;
  while (!_task.IsDone() && std::chrono::steady_clock::now() < giveUp) {
    // Each pass stands for one frame at 60 per second; the short sleep further down gives the
    // worker thread time to get on with the read.
    engine::Time::Advance(1.f / 60);
    engine::TaskScheduler::RunUpdatePhase();
    if (!_task.IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

TEST_F(XMLAlbumTest, PhotoBytesLoadAsynchronously) {
  engine::TaskScheduler::Reset();
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(7)));
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto("p");
  // Read before the task starts, because the record is released below and the result needs
  // something to be compared with.
  std::vector<uint8_t> expected = photo->ReadStockPhotoData().Value();

  engine::Task<std::optional<std::vector<uint8_t>>> stock = photo->LoadStockPhotoData();
  photo.reset();
  XMLAlbum::Unload();  // every record is gone while the read runs; the task needs none of them
  RunUntilDone(stock);
  ASSERT_TRUE(stock.IsDone());
  std::optional<std::vector<uint8_t>> bytes = std::move(stock).Result();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, expected);

  ASSERT_TRUE(XMLAlbum::AddPhoto("q", GameType::Looks, Photo(8)));
  // The pointer from GetPhoto is a temporary that ends with this statement, while the album itself
  // still holds the record. The case above covers the harder situation where nobody does.
  engine::Task<std::optional<std::vector<uint8_t>>> edited = XMLAlbum::GetPhoto("q")->LoadEditedPhotoData();
  RunUntilDone(edited);
  ASSERT_TRUE(edited.IsDone());
  EXPECT_EQ(*std::move(edited).Result(), Photo(8).EncodeToJPG(75).Value());
  engine::TaskScheduler::Reset();
}

TEST_F(XMLAlbumTest, AsynchronousLoadOfAMissingFileGivesNoneAndAReadErrorFails) {
  engine::TaskScheduler::Reset();
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(7)));
  std::filesystem::remove(Photos() / "p_edit");
  std::filesystem::remove(Photos() / "p");
  // A folder exists but cannot be read as a file. That separates the two outcomes: a missing file
  // gives an empty optional, while this one fails the task.
  std::filesystem::create_directories(Photos() / "p");  // the stock path is now a folder: a read error
  engine::LogCapture log;
  auto missing = XMLAlbum::GetPhoto("p")->LoadEditedPhotoData();
  RunUntilDone(missing);
  ASSERT_TRUE(missing.IsDone());
  EXPECT_FALSE(std::move(missing).Result().has_value());
  EXPECT_TRUE(log.Contains("p does not exist"));

  auto unreadable = XMLAlbum::GetPhoto("p")->LoadStockPhotoData();
  RunUntilDone(unreadable);
  ASSERT_TRUE(unreadable.IsDone());
  EXPECT_TRUE(unreadable.IsFailed());
  // Asking a failed task for its result throws the error on the calling thread, so a caller that
  // may meet a read error checks IsFailed first or catches DataError.
  EXPECT_THROW(std::move(unreadable).Result(), DataError);
  engine::TaskScheduler::Reset();
}

TEST_F(XMLAlbumTest, AFifoInAPhotosPlaceIsRefusedAtOnce) {
  engine::TaskScheduler::Reset();
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(7)));
  std::string edited = Read(Photos() / "p_edit");
  std::filesystem::remove(Photos() / "p");
  // Opening a FIFO for reading normally waits until someone opens it for writing. The reads must
  // therefore notice that this is no regular file before they wait on it.
  testing_support::FifoWatchdog fifo(Photos() / "p");
  ASSERT_TRUE(fifo.Made());
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto("p");

  EXPECT_EQ(photo->ReadStockPhotoData().Code(), engine::IoErrorCode::ReadFailed);
  // Resetting reads the stock file first, so it meets the FIFO too. It has to fail before it
  // touches the edited copy.
  EXPECT_FALSE(photo->ResetEdits());
  EXPECT_EQ(Read(Photos() / "p_edit"), edited);
  engine::Task<std::optional<std::vector<uint8_t>>> load = photo->LoadStockPhotoData();
  RunUntilDone(load);
  EXPECT_TRUE(load.IsFailed()) << "the read on the worker fails";
  // The watchdog fires only when a read hung until it was let go, so this tells an immediate
  // refusal from a late one.
  EXPECT_FALSE(fifo.Fired()) << "a read waited on the FIFO";
  engine::TaskScheduler::Reset();
}

TEST_F(XMLAlbumTest, APhotosFolderThatIsALinkIsNeverReadWrittenOrDeletedThrough) {
  // Another folder holding files under a photo's names, and an album that names them.
  std::filesystem::path outside = folder / "Elsewhere";
  std::filesystem::create_directories(outside);
  Write(outside / "a", "not a photo of the game");
  Write(outside / "a_edit", "not a photo of the game either");
  // The whole photos folder is now a link. The names in the album are harmless by themselves, so
  // checking names is not enough: the folder has to be checked before each kind of access.
  std::filesystem::create_directory_symlink(outside, Photos());
  Write(folder / "album", "<XMLAlbum><Photos><Photo Name=\"a\" Type=\"Looks\" /></Photos></XMLAlbum>");
  engine::LogCapture log;

  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto("a");
  ASSERT_NE(photo, nullptr);
  EXPECT_FALSE(photo->ReadStockPhotoData());
  EXPECT_FALSE(photo->ReadEditedPhotoData());
  EXPECT_FALSE(photo->ResetEdits());
  EXPECT_FALSE(photo->SetEditedPhoto(Photo(1)));
  EXPECT_FALSE(XMLAlbum::RemovePhoto("a"));
  EXPECT_NE(XMLAlbum::GetPhoto("a"), nullptr) << "the record stays with its files";
  // Adding must fail as well, since it would create "b" and its edited copy inside the linked
  // folder.
  EXPECT_FALSE(XMLAlbum::AddPhoto("b", GameType::Looks, Photo(2)));
  EXPECT_TRUE(log.Contains("symbolic link"));

  EXPECT_EQ(Read(outside / "a"), "not a photo of the game");
  EXPECT_EQ(Read(outside / "a_edit"), "not a photo of the game either");
  EXPECT_FALSE(std::filesystem::exists(outside / "b"));
  // This removes the link itself and not the folder it points to, so the cleanup after the test
  // finds no link to follow.
  std::filesystem::remove(Photos());
}

TEST_F(XMLAlbumTest, APhotoFileThatIsALinkIsNotCopiedReadOrDeletedThrough) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(7)));
  std::string edited = Read(Photos() / "p_edit");
  Write(folder / "notes.txt", "a text file outside the photos");
  std::filesystem::remove(Photos() / "p");
  // Here the folder is real and just one file is a link. Following it would copy the text into the
  // edited photo on a reset, or hand it out as photo data on a read.
  std::filesystem::create_symlink(folder / "notes.txt", Photos() / "p");
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto("p");

  EXPECT_FALSE(photo->ResetEdits());
  EXPECT_EQ(Read(Photos() / "p_edit"), edited) << "the text file was not copied into the photo";
  EXPECT_EQ(photo->ReadStockPhotoData().Code(), engine::IoErrorCode::ReadFailed);
  EXPECT_FALSE(XMLAlbum::RemovePhoto("p"));
  EXPECT_EQ(Read(folder / "notes.txt"), "a text file outside the photos");
  // A refused removal leaves the link in place too, and the record stays with it.
  EXPECT_TRUE(std::filesystem::is_symlink(Photos() / "p"));
  EXPECT_NE(XMLAlbum::GetPhoto("p"), nullptr);
}

TEST_F(XMLAlbumTest, ResetEditsCopiesOnlyAJpegImage) {
  ASSERT_TRUE(XMLAlbum::AddPhoto("p", GameType::Looks, Photo(7)));
  std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto("p");
  ASSERT_TRUE(photo->SetEditedPhoto(Photo(200)));
  std::string edited = Read(Photos() / "p_edit");
  // A regular file under the right name, but not a picture. Resetting looks at the content before
  // it copies, so the edit made above is still there afterwards.
  Write(Photos() / "p", "plain text where the stock photo was");
  EXPECT_EQ(photo->ResetEdits().Code(), engine::IoErrorCode::Corrupt);
  EXPECT_EQ(Read(Photos() / "p_edit"), edited);
}

TEST_F(XMLAlbumTest, FortyPhotosWithTwoHundredStampsEachRoundTripFarBelowTheLimit) {
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(-540.f, 540.f), scale(0.3f, 3.f), angle(-180.f, 180.f);
  const char* categories[] = {"Animale", "Flori", "Inimi", "Stele"};
  for (int p = 0; p < 40; ++p) {
    std::string name = "2024-06-15 10-" + std::to_string(10 + p) + "-00-" + std::to_string(100 + p);
    // Even numbers go to Looks and odd ones to Events, 20 photos each. The minutes run from 10 to
    // 49, so all 40 names are distinct.
    ASSERT_TRUE(XMLAlbum::AddPhoto(name, p % 2 ? GameType::Events : GameType::Looks, Photo(uint8_t(p))));
    std::shared_ptr<XMLAlbum::PhotoData> photo = XMLAlbum::GetPhoto(name);
    photo->Lights = p % 5;
    photo->Filter = p % 7;
    for (int s = 0; s < 200; ++s)
      photo->Stamps.push_back({categories[s % 4], 1 + s % 30, position(random), position(random), scale(random), angle(random)});
  }
  // These shared pointers keep the original records alive through both unloads, as the reference
  // for the comparison.
  std::vector<std::shared_ptr<XMLAlbum::PhotoData>> before;
  for (const std::string& name : XMLAlbum::GetPhotoNamesOfType(GameType::Looks)) before.push_back(XMLAlbum::GetPhoto(name));
  for (const std::string& name : XMLAlbum::GetPhotoNamesOfType(GameType::Events)) before.push_back(XMLAlbum::GetPhoto(name));
  // The second pass saves the records that the first one loaded, so by its end the values have
  // gone through the file twice, once as plain text and once compressed.
  for (bool compressed : {false, true}) {
    DataSettings::SetHideData(compressed);
    ASSERT_TRUE(XMLAlbum::Save());
    // Parsing and writing again gives the size of the plain text even when the file is compressed,
    // so both passes measure the same thing.
    size_t text = XMLAlbum::Parse(Read(folder / "album")).Value().ToXml().size();
    // About 0.9 MB of text (115 bytes a stamp): an eighteenth of the limit.
    EXPECT_LT(text * 10, XMLAlbum::MAX_FILE_BYTES) << text << " bytes";
    XMLAlbum::Unload();
    ASSERT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).size() + XMLAlbum::GetPhotoNamesOfType(GameType::Events).size(), 40u);
    for (const auto& photo : before) {
      std::shared_ptr<XMLAlbum::PhotoData> back = XMLAlbum::GetPhoto(photo->Name);
      ASSERT_NE(back, nullptr) << photo->Name;
      EXPECT_EQ(back->Type, photo->Type);
      EXPECT_EQ(back->Lights, photo->Lights);
      EXPECT_EQ(back->Filter, photo->Filter);
      ASSERT_EQ(back->Stamps.size(), 200u);
      for (size_t s = 0; s < 200; ++s) {
        const auto &a = photo->Stamps[s], &b = back->Stamps[s];
        EXPECT_TRUE(a.Category == b.Category && a.Index == b.Index && a.X == b.X && a.Y == b.Y && a.Scale == b.Scale &&
                    a.Rotation == b.Rotation)
            << photo->Name << " stamp " << s;
      }
    }
  }
}
