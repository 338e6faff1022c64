/*
 * Keeps a list of photo records in memory and, beside it, two image files for each photo on disk.
 * The static operations all reach the one record through Store, which loads it on first access,
 * and changes to the list reach the album file only through Save. Every photo file operation gets
 * its path from StockPath or EditedPath, so the checks on the name and the folder sit in one
 * place. Adding and removing touch the files first and the list second, so a failed file operation
 * leaves the list as it was. FromXml and ToXml must agree on element and attribute names.
 */
#include "game/data/XMLAlbum.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/async/OnWorker.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/ImageCodec.h"
#include "game/data/DataError.h"
#include "game/data/DataFile.h"
#include "game/data/DataSettings.h"
#include "game/data/DataStore.h"
#include "game/data/XmlValues.h"
#include "game/data/XmlWriter.h"

// Index: names and paths · photo files · the album in memory · load and save · XML

namespace game {

using engine::IoErrorCode;
using engine::IoResult;
using engine::IoStatus;
using PhotoData = XMLAlbum::PhotoData;

namespace {

const char* const WHAT = "album";

// The store is built on the first call and lives until the program ends, so it doesn't depend on
// the order in which static objects of other files are initialised.
DataStore<XMLAlbum>& Store() {
  static DataStore<XMLAlbum> store({XMLAlbum::FILE_NAME, "album", XMLAlbum::MAX_FILE_BYTES});
  return store;
}

// For log lines: a hostile name is shown, but cut short and without its control characters.
std::string Printable(std::string_view _name) {
  std::string out;
  for (char c : _name.substr(0, 64)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

// Photos are read without following a link: what is read must be the album's own file.
IoResult<std::vector<uint8_t>> ReadPhotoFile(const std::filesystem::path& _path) {
  return engine::File::ReadAll(_path, engine::File::DEFAULT_MAX_READ, engine::File::Links::Refuse);
}

// A free coroutine taking its inputs by value: nothing in its frame refers to the record.
engine::Task<std::optional<std::vector<uint8_t>>> LoadPhotoFile(std::string _name, IoResult<std::filesystem::path> _path) {
  // A bad path comes in as an error value and is thrown here, inside the coroutine, so the
  // awaiting caller gets it through the task, just like a failed read.
  if (!_path) throw DataError(_path.Error());
  IoResult<std::vector<uint8_t>> bytes = co_await engine::OnWorker(&ReadPhotoFile, _path.Value());
  // Tested ahead of the general error check, since a missing file is an answer (none) and not a
  // failure of the task.
  if (bytes.Code() == IoErrorCode::NotFound) {
    engine::Log::Error(_name + " does not exist");
    co_return std::nullopt;
  }
  if (!bytes) throw DataError(bytes.Error());
  co_return std::move(bytes).Value();
}

}  // namespace

// ---- names and paths ----

bool XMLAlbum::IsSafePhotoName(std::string_view _name) {
  // Two dots are refused anywhere in the name, not only as a whole component: "a..b" fails, while
  // "a.b" passes.
  if (_name.empty() || _name == "." || _name.find("..") != std::string_view::npos) return false;
  return std::none_of(_name.begin(), _name.end(), [](char _c) {
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be
    // negative there, count as less than 0x20 and get the name refused.
    return _c == '/' || _c == '\\' || static_cast<unsigned char>(_c) < 0x20 || _c == 0x7f;
  });
}

std::filesystem::path XMLAlbum::PhotosFolder() { return DataSettings::DataFolder() / PHOTOS_FOLDER; }

IoResult<std::filesystem::path> PhotoData::StockPath() const {
  // With an empty data folder the path would come out relative, as "Photos/<Name>", and land in
  // the current working directory, so that case is refused as well.
  if (!IsSafePhotoName(Name) || DataSettings::DataFolder().empty())
    return engine::IoError{IoErrorCode::InvalidArgument, "photo name \"" + Printable(Name) + "\" is not a safe file name"};
  // A "Photos" link would lead every read, write and delete into some other folder.
  if (engine::File::IsLink(PhotosFolder()))
    return engine::IoError{IoErrorCode::ReadFailed, PhotosFolder().string() +
                                                        " is a symbolic link; no photo is read, written or deleted through it"};
  return PhotosFolder() / Name;
}

IoResult<std::filesystem::path> PhotoData::EditedPath() const {
  IoResult<std::filesystem::path> stock = StockPath();
  if (!stock) return stock;
  // The suffix is appended to the text of the path because the / operator would make it a child
  // entry: "Photos/cat" becomes "Photos/cat_edit", not "Photos/cat/_edit".
  return std::filesystem::path(stock.Value().string() + EDIT_SUFFIX);
}

// ---- photo files ----

IoStatus PhotoData::Create(const engine::Texture& _texture) {
  // EditedPath builds on StockPath and adds no failure of its own, so only the stock result is
  // tested here, as in Dispose and ResetEdits.
  IoResult<std::filesystem::path> stock = StockPath(), edited = EditedPath();
  if (!stock) return stock.Error();
  // Encoding comes before any disk access, so a texture that can't be encoded leaves no folder or
  // file behind. Both files then get the same bytes.
  IoResult<std::vector<uint8_t>> jpeg = _texture.EncodeToJPG(JPEG_QUALITY);
  if (!jpeg) return jpeg.Error();
  if (IoStatus s = engine::File::CreateDirectories(PhotosFolder()); !s) return s;
  if (IoStatus s = engine::AtomicFile::Write(stock.Value(), jpeg.Value()); !s) return s;
  return engine::AtomicFile::Write(edited.Value(), jpeg.Value());
}

IoStatus PhotoData::Dispose() {
  IoResult<std::filesystem::path> stock = StockPath(), edited = EditedPath();
  if (!stock) return stock.Error();
  // Stops at the first failure: if the stock file can't be deleted, the edited one is not touched.
  if (IoStatus s = engine::File::Delete(stock.Value()); !s) return s;
  return engine::File::Delete(edited.Value());
}

IoResult<std::vector<uint8_t>> PhotoData::ReadPhoto(const IoResult<std::filesystem::path>& _path) const {
  if (!_path) return _path.Error();
  IoResult<std::vector<uint8_t>> bytes = ReadPhotoFile(_path.Value());
  // Only the missing file is logged here; every error, this one included, still goes back to the
  // caller in the result.
  if (bytes.Code() == IoErrorCode::NotFound) engine::Log::Error(Name + " does not exist");
  return bytes;
}

engine::Task<std::optional<std::vector<uint8_t>>> PhotoData::LoadStockPhotoData() const {
  return LoadPhotoFile(Name, StockPath());
}

engine::Task<std::optional<std::vector<uint8_t>>> PhotoData::LoadEditedPhotoData() const {
  return LoadPhotoFile(Name, EditedPath());
}

IoResult<std::vector<uint8_t>> PhotoData::ReadStockPhotoData() const { return ReadPhoto(StockPath()); }
IoResult<std::vector<uint8_t>> PhotoData::ReadEditedPhotoData() const { return ReadPhoto(EditedPath()); }

// Writes the edited file alone. The stock file has to stay as taken, because ResetEdits restores
// from it.
IoStatus PhotoData::SetEditedPhoto(const engine::Texture& _texture) {
  IoResult<std::filesystem::path> edited = EditedPath();
  if (!edited) return edited.Error();
  IoResult<std::vector<uint8_t>> jpeg = _texture.EncodeToJPG(JPEG_QUALITY);
  if (!jpeg) return jpeg.Error();
  if (IoStatus s = engine::File::CreateDirectories(PhotosFolder()); !s) return s;
  return engine::AtomicFile::Write(edited.Value(), jpeg.Value());
}

IoStatus PhotoData::ResetEdits() {
  IoResult<std::filesystem::path> stock = StockPath(), edited = EditedPath();
  if (!stock) return stock.Error();
  // The stock bytes are copied as they are, without decoding and encoding again, so a reset loses
  // no image quality. They are read in full and checked before the edited file is replaced.
  IoResult<std::vector<uint8_t>> bytes = ReadPhotoFile(stock.Value());
  if (!bytes) return bytes.Error();
  // Only a photo becomes the edited photo: anything else in the stock file's place stays where it is.
  if (engine::ImageCodec::Detect(bytes.Value()) != engine::ImageFileType::Jpeg)
    return IoStatus::Fail(IoErrorCode::Corrupt, stock.Value().string() + " is not a JPEG image; the edits are kept");
  return engine::AtomicFile::Write(edited.Value(), bytes.Value());
}

// ---- the album in memory ----

std::filesystem::path XMLAlbum::Path() { return Store().Path(); }
XMLAlbum& XMLAlbum::Record() { return Store().Record(); }
bool XMLAlbum::IsLoaded() { return Store().IsLoaded(); }
void XMLAlbum::Unload() { Store().Unload(); }
IoStatus XMLAlbum::EnsureLoaded() { return Store().EnsureLoaded(); }

IoStatus XMLAlbum::AddPhoto(const std::string& _name, GameType _type, const engine::Texture& _texture) {
  auto photo = std::make_shared<PhotoData>();
  photo->Name = _name;
  photo->Type = _type;
  // The files are written before the album is touched, so a record is added only once both of its
  // files exist.
  if (IoStatus created = photo->Create(_texture); !created) {
    engine::Log::Error("Photo <color=cyan>" + Printable(_name) + "</color> was not added: " + created.Error().Message);
    return created;
  }
  std::vector<std::shared_ptr<PhotoData>>& photos = Record().Photos;
  // Inserting at the front keeps the newest-first order that name lookups rely on: where two
  // records share a name, GetPhoto and RemovePhoto take the newer one.
  photos.insert(photos.begin(), std::move(photo));
  return {};
}

IoStatus XMLAlbum::RemovePhoto(const std::string& _name) {
  std::vector<std::shared_ptr<PhotoData>>& photos = Record().Photos;
  auto found = std::find_if(photos.begin(), photos.end(), [&](const auto& _p) { return _p->Name == _name; });
  if (found == photos.end()) return {};
  // A photo whose files could not be deleted keeps its record, so nothing is left without one.
  if (IoStatus disposed = (*found)->Dispose(); !disposed) {
    engine::Log::Error("Photo <color=cyan>" + Printable(_name) + "</color> was not removed: " + disposed.Error().Message);
    return disposed;
  }
  photos.erase(found);
  return {};
}

// Returns copies of the names in album order, newest first; the list is empty when no photo has
// the type.
std::vector<std::string> XMLAlbum::GetPhotoNamesOfType(GameType _type) {
  std::vector<std::string> names;
  for (const auto& photo : Record().Photos)
    if (photo->Type == _type) names.push_back(photo->Name);
  return names;
}

std::shared_ptr<PhotoData> XMLAlbum::GetPhoto(const std::string& _name) {
  for (const auto& photo : Record().Photos)
    if (photo->Name == _name) return photo;
  return nullptr;
}

// ---- load and save ----

IoStatus XMLAlbum::Save() { return Store().Save(); }

// ---- XML ----

IoResult<XMLAlbum> XMLAlbum::Parse(std::string_view _bytes) {
  // Decode applies the size limit and yields the XML text; any outcome other than Loaded is passed
  // on as its error, so FromXml sees only text that was decoded in full.
  DataFile::ReadResult read = DataFile::Decode(_bytes, MAX_FILE_BYTES);
  if (read.What != DataFile::Outcome::Loaded) return read.Error;
  return FromXml(read.Text);
}

IoResult<XMLAlbum> XMLAlbum::FromXml(std::string_view _xml) {
  pugi::xml_document doc;
  IoResult<pugi::xml_node> parsed = XmlValues::Parse(doc, _xml, "XMLAlbum", "album");
  if (!parsed) return parsed.Error();
  pugi::xml_node root = parsed.Value();

  XMLAlbum album;
  for (pugi::xml_node node : root.child("Photos").children("Photo")) {
    auto photo = std::make_shared<PhotoData>();
    XmlValues::Read(node, "Name", photo->Name);
    // Checked before the rest of the record is read: a refused photo is dropped whole, and the
    // loop goes on with the next one.
    if (!IsSafePhotoName(photo->Name)) {
      engine::Log::Error("album: photo name \"" + Printable(photo->Name) + "\" is not a safe file name; record skipped");
      continue;
    }
    if (pugi::xml_attribute type = node.attribute("Type")) {
      // An unknown type doesn't cost the player the photo; the record keeps the default it was
      // constructed with.
      if (std::optional<GameType> t = ParseGameType(type.value())) photo->Type = *t;
      else engine::Log::Error("album: photo <color=cyan>" + photo->Name + "</color> has the unknown type \"" +
                              Printable(type.value()) + "\"; keeping Looks");
    }
    XmlValues::Read(node, "Lights", photo->Lights, WHAT);
    XmlValues::Read(node, "Filter", photo->Filter, WHAT);
    for (pugi::xml_node s : node.child("Stamps").children("Stamp")) {
      // The reference, and the field pointers taken from it below, hold only for this pass: the
      // next emplace_back may move the stamps in memory.
      PhotoData::StampData& stamp = photo->Stamps.emplace_back();
      const XmlValues::Field fields[] = {{"Category", &stamp.Category}, {"Index", &stamp.Index}, {"X", &stamp.X},
                                         {"Y", &stamp.Y},               {"Scale", &stamp.Scale}, {"Rotation", &stamp.Rotation}};
      XmlValues::ReadAttributes(s, fields, WHAT);
    }
    // Appended, not put in front as in AddPhoto, because the file already lists the newest photo
    // first.
    album.Photos.push_back(std::move(photo));
  }
  return album;
}

std::string XMLAlbum::ToXml() const {
  size_t reserve = 256;
  // An estimate that spares the writer from growing its buffer. One photo with a 10-character name
  // and 2 stamps reserves 256 + 160 + 10 + 256 = 682 bytes.
  for (const auto& photo : Photos) reserve += 160 + photo->Name.size() + 128 * photo->Stamps.size();
  XmlWriter w("XMLAlbum", reserve);
  w.Open("Photos");
  for (const auto& photo : Photos) {
    w.Open("Photo");
    w.Attribute("Name", photo->Name);
    // Written as the type's name, which FromXml turns back with ParseGameType.
    w.Attribute("Type", ToString(photo->Type));
    w.Attribute("Lights", photo->Lights);
    w.Attribute("Filter", photo->Filter);
    w.Open("Stamps");
    for (const PhotoData::StampData& stamp : photo->Stamps) {
      w.Open("Stamp");
      w.Attribute("Category", stamp.Category);
      w.Attribute("Index", stamp.Index);
      w.Attribute("X", stamp.X);
      w.Attribute("Y", stamp.Y);
      w.Attribute("Scale", stamp.Scale);
      w.Attribute("Rotation", stamp.Rotation);
      w.Close();
    }
    // Closes Stamps, then Photo. Photos gets no Close of its own and is left to Finish.
    w.Close();
    w.Close();
  }
  return std::move(w).Finish();
}

}  // namespace game
