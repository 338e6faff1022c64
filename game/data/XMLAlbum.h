#pragma once
// XMLAlbum: the photo album of both modes, kept in the file "album" of the data folder (root XMLAlbum,
// gzip-compressed when DataSettings::HideData is on), with two JPEG files per photo (quality 75, no
// extension) in the folder "Photos": the stock photo "<Name>" as taken and the edited one "<Name>_edit".
//
// Index: the document's records · static operations · hooks · parsing
//
// Load, save and damage are handled by the same routine as for XMLData (DataStore): atomic saves, a
// damaged album moved aside as "album.corrupt-<stamp>" and replaced by an empty one, an unreadable one
// never replaced (the game plays on an empty album and every Save is refused), and an album that has
// grown past MAX_FILE_BYTES not saved (TooLarge), so it is never set aside at the next start.
//
// The data folder is the player's own, and the store keeps to it: a "Photos" folder that is a symbolic
// link is refused for every photo operation, photo files are read without following links, a link in
// a photo's place is not deleted (nor what it points to), and ResetEdits copies only a JPEG image.
//
// Photo names become file names, so a name that could reach outside "Photos" is never used as a path:
// one that is empty, ".", contains "/", "\", "..", or a control character. Such a record in the album
// file is skipped with a log line and its files are not touched; AddPhoto refuses such a name.
//
// Records are shared: GetPhoto hands out a shared pointer, so a record taken by a caller stays valid
// across an await even if the photo is removed meanwhile (its files are gone then; loads return none).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/io/IoResult.h"
#include "engine/io/Texture.h"
#include "game/data/GameType.h"

namespace game {

class XMLAlbum {
 public:
  class PhotoData {
   public:
    struct StampData {
      std::string Category;  // "Category": the stamp category's catalogue entry name
      int Index = 0;         // "Index"
      float X = 0;           // "X", "Y": anchored position on the photo
      float Y = 0;
      float Scale = 0;       // "Scale"
      float Rotation = 0;    // "Rotation": degrees about the viewing axis
    };

    std::string Name;                // "Name": also the base of the file names
    GameType Type = GameType::Looks; // "Type": "Looks" or "Events"
    int Lights = 0;                  // "Lights": item index in the "Lights" category, 0 = none
    std::vector<StampData> Stamps;   // "Stamps"/"Stamp", back to front
    int Filter = 0;                  // "Filter": item index in the "Filter" category, 0 = none

    static constexpr int JPEG_QUALITY = 75;
    static constexpr const char* EDIT_SUFFIX = "_edit";

    // Encodes the texture as JPEG and writes it as both the stock and the edited file.
    engine::IoStatus Create(const engine::Texture& _texture);
    // Deletes both files (either may be missing).
    engine::IoStatus Dispose();
    // The bytes of one file, read on a worker thread; the task resumes on the main thread. A missing
    // file logs "<Name> does not exist" and gives none; any other read error fails the task (DataError).
    // The task holds copies of the name and path, so the record may go away while it runs.
    engine::Task<std::optional<std::vector<uint8_t>>> LoadStockPhotoData() const;
    engine::Task<std::optional<std::vector<uint8_t>>> LoadEditedPhotoData() const;
    // The same, at once on the calling thread; a missing file logs as above and fails with NotFound.
    engine::IoResult<std::vector<uint8_t>> ReadStockPhotoData() const;
    engine::IoResult<std::vector<uint8_t>> ReadEditedPhotoData() const;
    engine::IoStatus SetEditedPhoto(const engine::Texture& _texture);
    // Copies the stock file over the edited one; fails (Corrupt) and changes nothing when the stock file
    // is not a JPEG image.
    engine::IoStatus ResetEdits();

    // Fail with InvalidArgument for a name that is not safe as a file name, with ReadFailed when the
    // "Photos" folder is a symbolic link.
    engine::IoResult<std::filesystem::path> StockPath() const;
    engine::IoResult<std::filesystem::path> EditedPath() const;

   private:
    engine::IoResult<std::vector<uint8_t>> ReadPhoto(const engine::IoResult<std::filesystem::path>& _path) const;
  };

  std::vector<std::shared_ptr<PhotoData>> Photos;  // "Photos"/"Photo", newest first

  static constexpr const char* FILE_NAME = "album";
  static constexpr const char* PHOTOS_FOLDER = "Photos";
  // What the album file may hold, read and written. A stamp takes about 115 bytes of XML, so an album of
  // 40 photos with 200 stamps each (far more than a player makes) is about 0.9 MB: an 18th of this
  // (0.2 MB compressed). Past it a save is refused rather than written unreadable.
  static constexpr size_t MAX_FILE_BYTES = size_t(16) << 20;

  // ---- static operations (the first access loads the album, or creates it empty) ----
  static engine::IoStatus Save();
  // Writes the photo's files and puts its record first. No check for an existing name; the caller
  // saves. Fails (and adds nothing) for an unsafe name or when the files cannot be written.
  static engine::IoStatus AddPhoto(const std::string& _name, GameType _type, const engine::Texture& _texture);
  // Deletes the files and the record of the first photo of that name; an unknown name does nothing.
  // When a file cannot be deleted (or is not the album's own: a link) the record stays and the error is
  // logged and returned.
  static engine::IoStatus RemovePhoto(const std::string& _name);
  static std::vector<std::string> GetPhotoNamesOfType(GameType _type);
  static std::shared_ptr<PhotoData> GetPhoto(const std::string& _name);

  static bool IsSafePhotoName(std::string_view _name);
  static std::filesystem::path PhotosFolder();

  // ---- hooks ----
  static void Unload();
  static bool IsLoaded();
  static engine::IoStatus EnsureLoaded();

  // ---- parsing, on bytes so the fuzz target needs no files ----
  static engine::IoResult<XMLAlbum> Parse(std::string_view _bytes);
  static engine::IoResult<XMLAlbum> FromXml(std::string_view _xml);
  std::string ToXml() const;

 private:
  static XMLAlbum& Record();
  static std::filesystem::path Path();
};

}  // namespace game
