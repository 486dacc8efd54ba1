// Finding and opening the faces of an outline font: the shared library, the
// face aliases, the search folders, the collection's other faces, the
// fallback face and the charmap of the language's character set.

#include <algorithm>
#include <iterator>

#include "app/game_application.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/string_util.h"
#include "platform/font/face.h"
#include "ui/fonts/font_manager.h"
#include "ui/fonts/freetype_font.h"
#include "ui/fonts/freetype_font_shared.h"

using freetype_font_detail::GetShared;
using freetype_font_detail::Shared;
namespace pf = platform::font;

namespace {

constexpr const char* kDataFontFolder = "fonts";
// Tried in this order, so when both a .ttf and an .otf of the same name are present the .ttf is
// used.
constexpr const char* kExtensions[] = {"ttf", "otf", "ttc"};
// Charmap positions above this are not searched.
constexpr int32_t kLastCharmap = 15;

}  // namespace

// The first stem filed under a name stays: a later call with the same name, in whatever case,
// changes nothing. The set owns the string allocated here.
void FreetypeFont::AddFaceAlias(const std::string& name, const std::string& stem) {
  Shared& s = GetShared();
  if (s.aliases.Contains(name)) return;
  s.aliases.Insert(name, new std::string(stem));
}

// One lookup, not a chain: a stem that is itself an alias is returned as it stands, and a name
// without an alias comes back unchanged.
std::string FreetypeFont::ResolveFaceAlias(const std::string& name) {
  const std::string* stem = GetShared().aliases.Find(name);
  return stem ? *stem : name;
}

// A folder given to SetSystemFontFolder wins over the configured one, and the built-in default
// comes last. The setting is read again on each call, not cached.
std::string FreetypeFont::GetSystemFontFolder() {
  const Shared& s = GetShared();
  if (!s.systemFolder.empty()) return s.systemFolder;
  if (const GameApp* app = GameApp::Instance()) {
    const std::string configured = app->ReadConfigString("SystemFontFolder", "");
    if (!configured.empty()) return configured;
  }
  return kDefaultSystemFontFolder;
}

void FreetypeFont::SetSystemFontFolder(const std::string& folder) { GetShared().systemFolder = folder; }

// The order is the priority, because LoadFallbackFaces stops at the first file that opens. With
// DejaVuSans in front, the Chinese faces would not be reached wherever it is installed.
std::vector<std::string> FreetypeFont::FallbackFaceFiles() {
  std::vector<std::string> files;
  if (util::EqualsNoCase(FontManager::Instance().GetInterfaceLanguage(), "chinese"))
    files.assign(std::begin(kChineseFallbackFaces), std::end(kChineseFallbackFaces));
  // The system's free face covers the Latin, Greek and Cyrillic texts.
  files.push_back(GetSystemFontFolder() + "/DejaVuSans.ttf");
  return files;
}

void FreetypeFont::SetLibraryFactory(LibraryFactory factory) { GetShared().factory = std::move(factory); }

int32_t FreetypeFont::GetLibraryUsers() { return GetShared().users; }

// Gives null as long as no font's InitLibrary has created the shared library.
std::unique_ptr<pf::Face> FreetypeFont::OpenFace(const std::string& path, int32_t index) {
  Shared& s = GetShared();
  if (!s.library) return nullptr;
  return s.library->OpenFace(path, index);
}

bool FreetypeFont::InitLibrary(const std::string& name) {
  Shared& s = GetShared();
  if (!s.library) {
    // The factory is consulted only while there is no library, so it has to be set before the
    // first font is initialised.
    s.library = s.factory ? s.factory() : pf::CreateFreetypeLibrary();
    if (!s.library) {
      LOG(MSG_ERROR) << "FreeType: Init Failed";
      return false;
    }
    LOG(MSG_INIT) << "FreeType: Init Success";
  }
  // A font counts as one user however often it is initialised. The count is taken before the face
  // is searched, so a font whose face is not found holds the library too.
  if (!holdsLibrary_) {
    holdsLibrary_ = true;
    ++s.users;
  }
  if (!FindFaceFile(name)) return false;
  // Negative sizes become 0 first: cast directly, -1 would turn into 4294967295 pixels.
  mainFace_->SetPixelSizes(static_cast<uint32_t>(std::max(0, width_)), static_cast<uint32_t>(std::max(0, height_)));
  MeasureFace(*mainFace_, cellSize_, baseline_);
  LoadFallbackFaces(width_, height_);
  return true;
}

bool FreetypeFont::FindFaceFile(const std::string& name) {
  Shared& s = GetShared();
  if (!s.library || name.empty()) {
    LOG(MSG_ERROR) << "Failed to initialize font " << name;
    return false;
  }
  // The game's own fonts come through the file system (archives first, then
  // loose files); its names are lower case.
  util::DataFiles& files = util::GetDataFiles();
  for (const char* extension : kExtensions) {
    const std::string path = util::ToLower(std::string(kDataFontFolder) + "/" + name + "." + extension);
    if (!files.Exists(path)) continue;
    util::DataFile file;
    // A file that exists but cannot be read, or whose bytes do not open as a face, only moves the
    // search on to the next extension.
    if (!files.LoadFile(path, file)) continue;
    // The buffer is shared because LoadFallbackFaces opens the collection's other faces from the
    // same bytes, without reading the file again.
    auto bytes = std::make_shared<const std::string>(std::move(file.bytes));
    if (auto face = s.library->OpenMemoryFace(path, bytes, 0)) {
      mainFace_ = std::move(face);
      faceBytes_ = std::move(bytes);
      faceFile_ = path;
      LOG(MSG_INIT) << "Loading font " << path;
      return true;
    }
  }
  const std::string folder = GetSystemFontFolder();
  for (const char* extension : kExtensions) {
    // Unlike the data path above, this one keeps the case of the name, which matters where the
    // file system tells cases apart.
    const std::string path = folder + "/" + name + "." + extension;
    if (auto face = s.library->OpenFace(path, 0)) {
      mainFace_ = std::move(face);
      faceFile_ = path;
      LOG(MSG_INIT) << "Loading font " << path;
      return true;
    }
  }
  LOG(MSG_ERROR) << "Failed to initialize font " << name;
  return false;
}

// Scales the face's design units to pixels, cutting fractions towards zero. With height_ 20, 1000
// units per em, a box from -250 to 950 and descender -200: top 19, bottom -5, descent 4, so
// cellSize is 19 + 5 + 2 = 26 and baseline 19 - 4 + 1 = 16.
void FreetypeFont::MeasureFace(pf::Face& face, int32_t& cellSize, int32_t& baseline) const {
  // 64 bits wide so that design units times height cannot overflow before the division.
  const int64_t h = height_;
  const int64_t units = face.UnitsPerEm() > 0 ? face.UnitsPerEm() : 1;
  const int32_t top = static_cast<int32_t>(face.BBoxYMax() * h / units);
  const int32_t bottom = static_cast<int32_t>(face.BBoxYMin() * h / units);
  const int32_t descent = static_cast<int32_t>(-static_cast<int64_t>(face.Descender()) * h / units);
  cellSize = top - bottom + 2;
  baseline = top - descent + 1;
}

// The order of extraFaces_ is the order in which RasterizeGlyph tries them: the collection's own
// faces first, then the fallback. MeasureFace works from height_, so the height passed here must
// agree with it, as it does in InitLibrary.
void FreetypeFont::LoadFallbackFaces(int32_t width, int32_t height) {
  Shared& s = GetShared();
  if (!mainFace_ || !s.library) return;
  const uint32_t w = static_cast<uint32_t>(std::max(0, width));
  const uint32_t h = static_cast<uint32_t>(std::max(0, height));
  auto append = [&](std::unique_ptr<pf::Face> face) {
    face->SetPixelSizes(w, h);
    ExtraFace extra;
    MeasureFace(*face, extra.cellSize, extra.baseline);
    extra.face = std::move(face);
    extraFaces_.push_back(std::move(extra));
  };
  // Face 0 is already mainFace_, so a file with a single face adds nothing here.
  const int32_t faces = mainFace_->NumFaces();
  for (int32_t i = 1; i < faces; ++i) {
    std::unique_ptr<pf::Face> face = faceBytes_ ? s.library->OpenMemoryFace(faceFile_, faceBytes_, i)
                                                : s.library->OpenFace(faceFile_, i);
    if (!face) continue;
    LOG(MSG_INIT) << "Loading additional face " << i << " from primary font '" << faceFile_ << "'";
    append(std::move(face));
  }
  // The first candidate that opens is the fallback face; the rest are not tried.
  for (const std::string& path : FallbackFaceFiles()) {
    if (auto face = s.library->OpenFace(path, 0)) {
      LOG(MSG_INIT) << "Loading alt font " << path;
      append(std::move(face));
      break;
    }
  }
}

// The tallest cell of all the faces, since a glyph may come from any of them and must still fit
// its cell.
int32_t FreetypeFont::GetCellSize() const {
  int32_t cell = cellSize_;
  for (const ExtraFace& e : extraFaces_) cell = std::max(cell, e.cellSize);
  return cell;
}

int32_t FreetypeFont::GetMaxBaseline() const {
  int32_t b = baseline_;
  for (const ExtraFace& e : extraFaces_) b = std::max(b, e.baseline);
  return b;
}

// Goes from the most to the least specific charmap: the charset's own encoding, a Unicode charmap
// with the wanted id, one with id 1, then whatever the face offers as Unicode. Other charsets
// leave the face as it is.
void FreetypeFont::SelectCharmap(int32_t charset, pf::Face& face) {
  pf::Encoding encoding;
  uint16_t wantedId;
  switch (charset) {
    case 128: encoding = pf::Encoding::kShiftJis, wantedId = 2; break;
    case 129: encoding = pf::Encoding::kJohab, wantedId = 6; break;
    case 134: encoding = pf::Encoding::kGb2312, wantedId = 3; break;
    case 136: encoding = pf::Encoding::kBig5, wantedId = 4; break;
    default: return;
  }
  const int32_t current = face.CurrentCharmap();
  if (current >= 0 && face.CharmapAt(current).encoding == encoding) return;
  if (face.SelectCharmap(encoding) == pf::kOk) return;
  int32_t lastUnicode = -1;
  // Runs downwards, so of several charmaps with id 1 the lowest index is the one kept in
  // lastUnicode. A face without charmaps starts at -1 and skips the loop.
  for (int32_t i = std::min(face.CharmapCount() - 1, kLastCharmap); i >= 0; --i) {
    const pf::Charmap cm = face.CharmapAt(i);
    if (cm.encoding != pf::Encoding::kUnicode || cm.platformId != 3) continue;
    if (cm.encodingId == wantedId && face.SetCharmap(i) == pf::kOk) return;
    if (cm.encodingId == 1) lastUnicode = i;
  }
  if (lastUnicode >= 0 && face.SetCharmap(lastUnicode) == pf::kOk) return;
  const int32_t error = face.SelectCharmap(pf::Encoding::kUnicode);
  if (error != pf::kOk)
    LOG(MSG_WARNING) << "Error " << error << " setting charmap for face '" << face.FamilyName() << "' !!";
}

// Glyph index 0 means that the current charmap lacks the character; only then, and with more than
// one charmap, are the others searched, from the highest index down.
bool FreetypeFont::LoadGlyphAnyCharmap(pf::Face& face, char16_t code) {
  const uint32_t index = face.CharIndex(code);
  const int32_t count = face.CharmapCount();
  if (index == 0 && count > 1) {
    const int32_t before = face.CurrentCharmap();
    bool loaded = false;
    for (int32_t i = count - 1; i >= 0; --i) {
      if (i == before || i > kLastCharmap) continue;
      if (face.SetCharmap(i) != pf::kOk) continue;
      const uint32_t other = face.CharIndex(code);
      if (other != 0) {
        loaded = face.LoadGlyph(other) == pf::kOk;
        break;
      }
    }
    // The caller finds the charmap it had selected. The loaded glyph is not affected, because a
    // glyph index belongs to the face and not to the charmap.
    if (before >= 0) face.SetCharmap(before);
    return loaded;
  }
  return face.LoadGlyph(index) == pf::kOk;
}
