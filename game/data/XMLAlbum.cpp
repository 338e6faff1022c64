#include "game/data/XMLAlbum.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/WorkerPool.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "game/data/DataError.h"
#include "game/data/DataFile.h"
#include "game/data/DataSettings.h"
#include "game/data/XmlValues.h"

// Index: names and paths · photo files · the album in memory · load and save · XML

namespace game {

using engine::IoErrorCode;
using engine::IoResult;
using engine::IoStatus;
using PhotoData = XMLAlbum::PhotoData;

namespace {

const char* const WHAT = "album";

std::optional<XMLAlbum>& Instance() {
  static std::optional<XMLAlbum> instance;
  return instance;
}

int LineOf(std::string_view _text, ptrdiff_t _offset) {
  _offset = std::clamp<ptrdiff_t>(_offset, 0, ptrdiff_t(_text.size()));
  return 1 + int(std::count(_text.begin(), _text.begin() + _offset, '\n'));
}

// For log lines: a hostile name is shown, but cut short and without its control characters.
std::string Printable(std::string_view _name) {
  std::string out;
  for (char c : _name.substr(0, 64)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

// Reads a whole file on a worker thread and resumes the awaiting task on the main thread.
struct FileReadAwaiter {
  std::filesystem::path Path;
  std::optional<IoResult<std::vector<uint8_t>>> Result;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> _handle) {
    engine::WorkerPool::Shared().Submit([this, _handle] {
      Result.emplace(engine::File::ReadAll(Path));
      engine::TaskScheduler::Post([_handle] { _handle.resume(); });
    });
  }
  IoResult<std::vector<uint8_t>> await_resume() { return std::move(*Result); }
};

// A free coroutine taking its inputs by value: nothing in its frame refers to the record.
engine::Task<std::optional<std::vector<uint8_t>>> LoadPhotoFile(std::string _name, IoResult<std::filesystem::path> _path) {
  if (!_path) throw DataError(_path.Error());
  FileReadAwaiter read{_path.Value(), {}};
  IoResult<std::vector<uint8_t>> bytes = co_await read;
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
  if (_name.empty() || _name == "." || _name.find("..") != std::string_view::npos) return false;
  return std::none_of(_name.begin(), _name.end(), [](char _c) {
    return _c == '/' || _c == '\\' || static_cast<unsigned char>(_c) < 0x20 || _c == 0x7f;
  });
}

std::filesystem::path XMLAlbum::PhotosFolder() { return DataSettings::DataFolder() / PHOTOS_FOLDER; }

IoResult<std::filesystem::path> PhotoData::StockPath() const {
  if (!IsSafePhotoName(Name) || DataSettings::DataFolder().empty())
    return engine::IoError{IoErrorCode::InvalidArgument, "photo name \"" + Printable(Name) + "\" is not a safe file name"};
  return PhotosFolder() / Name;
}

IoResult<std::filesystem::path> PhotoData::EditedPath() const {
  IoResult<std::filesystem::path> stock = StockPath();
  if (!stock) return stock;
  return std::filesystem::path(stock.Value().string() + EDIT_SUFFIX);
}

// ---- photo files ----

IoStatus PhotoData::Create(const engine::Texture& _texture) {
  IoResult<std::filesystem::path> stock = StockPath(), edited = EditedPath();
  if (!stock) return stock.Error();
  IoResult<std::vector<uint8_t>> jpeg = _texture.EncodeToJPG(JPEG_QUALITY);
  if (!jpeg) return jpeg.Error();
  if (IoStatus s = engine::File::CreateDirectories(PhotosFolder()); !s) return s;
  if (IoStatus s = engine::AtomicFile::Write(stock.Value(), jpeg.Value()); !s) return s;
  return engine::AtomicFile::Write(edited.Value(), jpeg.Value());
}

IoStatus PhotoData::Dispose() {
  IoResult<std::filesystem::path> stock = StockPath(), edited = EditedPath();
  if (!stock) return stock.Error();
  if (IoStatus s = engine::File::Delete(stock.Value()); !s) return s;
  return engine::File::Delete(edited.Value());
}

IoResult<std::vector<uint8_t>> PhotoData::ReadPhoto(const IoResult<std::filesystem::path>& _path) const {
  if (!_path) return _path.Error();
  IoResult<std::vector<uint8_t>> bytes = engine::File::ReadAll(_path.Value());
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
  return engine::File::Copy(stock.Value(), edited.Value());
}

// ---- the album in memory ----

std::filesystem::path XMLAlbum::Path() { return DataSettings::DataFolder() / FILE_NAME; }

XMLAlbum& XMLAlbum::Record() {
  if (!Instance()) Load();
  return *Instance();
}

bool XMLAlbum::IsLoaded() { return Instance().has_value(); }
void XMLAlbum::Unload() { Instance().reset(); }

IoStatus XMLAlbum::EnsureLoaded() {
  try {
    Record();
  } catch (const DataError& _e) {
    return _e.Error();
  }
  return {};
}

IoStatus XMLAlbum::AddPhoto(const std::string& _name, GameType _type, const engine::Texture& _texture) {
  auto photo = std::make_shared<PhotoData>();
  photo->Name = _name;
  photo->Type = _type;
  if (IoStatus created = photo->Create(_texture); !created) {
    engine::Log::Error("Photo <color=cyan>" + Printable(_name) + "</color> was not added: " + created.Error().Message);
    return created;
  }
  std::vector<std::shared_ptr<PhotoData>>& photos = Record().Photos;
  photos.insert(photos.begin(), std::move(photo));
  return {};
}

IoStatus XMLAlbum::RemovePhoto(const std::string& _name) {
  std::vector<std::shared_ptr<PhotoData>>& photos = Record().Photos;
  auto found = std::find_if(photos.begin(), photos.end(), [&](const auto& _p) { return _p->Name == _name; });
  if (found == photos.end()) return {};
  // A photo whose files could not be deleted keeps its record, so nothing is left without one.
  if (IoStatus disposed = (*found)->Dispose(); !disposed) return disposed;
  photos.erase(found);
  return {};
}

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

void XMLAlbum::Load() {
  if (DataSettings::DataFolder().empty())
    throw DataError({IoErrorCode::ReadFailed, "the data folder is not set; the album cannot be loaded"});
  std::filesystem::path path = Path();
  DataFile::RemoveStaleTemporaries(path);
  DataFile::ReadResult read = DataFile::Read(path);
  std::optional<XMLAlbum> parsed;
  if (read.What == DataFile::Outcome::Loaded) {
    IoResult<XMLAlbum> album = FromXml(read.Text);
    if (album) parsed = std::move(album).Value();
    else read = {DataFile::Outcome::Damaged, {}, album.Error()};
  }
  switch (read.What) {
    case DataFile::Outcome::Loaded: Instance() = std::move(parsed); return;
    case DataFile::Outcome::Unreadable:
      engine::Log::Error("The album could not be read: " + read.Error.Message);
      throw DataError(read.Error);
    case DataFile::Outcome::Damaged:
      if (DataFile::MoveAside(path, read.Error.Message).empty())
        throw DataError({IoErrorCode::ReadFailed, "the damaged album could not be moved aside"});
      break;
    case DataFile::Outcome::Missing: break;
  }
  Instance().emplace();
  if (IoStatus saved = Save(); !saved) throw DataError(saved.Error());
}

IoStatus XMLAlbum::Save() {
  try {
    std::string xml = Record().ToXml();
    IoStatus status = DataFile::Write(Path(), xml);
    if (!status) engine::Log::Error("The album could not be written: " + status.Error().Message);
    return status;
  } catch (const DataError& _e) {
    return _e.Error();
  }
}

// ---- XML ----

IoResult<XMLAlbum> XMLAlbum::Parse(std::string_view _bytes) {
  DataFile::ReadResult read = DataFile::Decode(_bytes);
  if (read.What != DataFile::Outcome::Loaded) return read.Error;
  return FromXml(read.Text);
}

IoResult<XMLAlbum> XMLAlbum::FromXml(std::string_view _xml) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(_xml.data(), _xml.size());
  if (!parsed)
    return engine::IoError{IoErrorCode::Corrupt,
                           "album line " + std::to_string(LineOf(_xml, parsed.offset)) + ": " + parsed.description()};
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "XMLAlbum")
    return engine::IoError{IoErrorCode::Corrupt, std::string("album root is <") + root.name() + ">, not <XMLAlbum>"};

  XMLAlbum album;
  for (pugi::xml_node node : root.child("Photos").children("Photo")) {
    auto photo = std::make_shared<PhotoData>();
    XmlValues::Read(node, "Name", photo->Name);
    if (!IsSafePhotoName(photo->Name)) {
      engine::Log::Error("album: photo name \"" + Printable(photo->Name) + "\" is not a safe file name; record skipped");
      continue;
    }
    if (pugi::xml_attribute type = node.attribute("Type")) {
      if (std::optional<GameType> t = ParseGameType(type.value())) photo->Type = *t;
      else engine::Log::Error("album: photo <color=cyan>" + photo->Name + "</color> has the unknown type \"" +
                              Printable(type.value()) + "\"; keeping Looks");
    }
    XmlValues::Read(node, "Lights", photo->Lights, WHAT);
    XmlValues::Read(node, "Filter", photo->Filter, WHAT);
    for (pugi::xml_node s : node.child("Stamps").children("Stamp")) {
      PhotoData::StampData stamp;
      XmlValues::Read(s, "Category", stamp.Category);
      XmlValues::Read(s, "Index", stamp.Index, WHAT);
      XmlValues::Read(s, "X", stamp.X, WHAT);
      XmlValues::Read(s, "Y", stamp.Y, WHAT);
      XmlValues::Read(s, "Scale", stamp.Scale, WHAT);
      XmlValues::Read(s, "Rotation", stamp.Rotation, WHAT);
      photo->Stamps.push_back(std::move(stamp));
    }
    album.Photos.push_back(std::move(photo));
  }
  return album;
}

std::string XMLAlbum::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node photos = doc.append_child("XMLAlbum").append_child("Photos");
  for (const auto& photo : Photos) {
    pugi::xml_node node = photos.append_child("Photo");
    node.append_attribute("Name") = photo->Name.c_str();
    node.append_attribute("Type") = std::string(ToString(photo->Type)).c_str();
    node.append_attribute("Lights") = photo->Lights;
    node.append_attribute("Filter") = photo->Filter;
    pugi::xml_node stamps = node.append_child("Stamps");
    for (const PhotoData::StampData& stamp : photo->Stamps) {
      pugi::xml_node s = stamps.append_child("Stamp");
      s.append_attribute("Category") = stamp.Category.c_str();
      s.append_attribute("Index") = stamp.Index;
      s.append_attribute("X") = XmlValues::FormatFloat(stamp.X).c_str();
      s.append_attribute("Y") = XmlValues::FormatFloat(stamp.Y).c_str();
      s.append_attribute("Scale") = XmlValues::FormatFloat(stamp.Scale).c_str();
      s.append_attribute("Rotation") = XmlValues::FormatFloat(stamp.Rotation).c_str();
    }
  }
  return XmlValues::ToText(doc);
}

}  // namespace game
