/*
 * Reads a font description by running it as a Lua chunk, then turns its globals and records into
 * line metrics, two images and glyph table entries. Setup and Restore both go through LoadFile,
 * which remembers the path so that a restore can read the same file again. Drawing is handed to
 * the base class with the shared layout scratch, and the base needs only BindTexture from here to
 * choose between the two images.
 */
#include "ui/fonts/bitmap_font.h"

#include <algorithm>

#include "base/log.h"
#include "core/scripthelper.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "res/resman.h"

namespace {

// Closes the file's state however the reading ends.
class FileState {
 public:
  FileState() : state_(script::CreateLuaState(false)) {}
  ~FileState() { script::CloseLuaState(state_); }
  FileState(const FileState&) = delete;
  FileState& operator=(const FileState&) = delete;
  script::LuaState* Get() const { return state_; }

 private:
  script::LuaState* state_;
};

// Null when there is no renderer yet or the path is empty, so callers must test the result.
Image* LoadImageFile(const std::string& path) {
  Graphics* g = Graphics::Instance();
  return g && !path.empty() ? g->LoadImage(path) : nullptr;
}

}  // namespace

BitmapFont::BitmapFont(std::string name) : Font(std::move(name)) {}

BitmapFont::~BitmapFont() = default;

// Unlike the base version this keeps only the face: width_ and weight_ stay as they were, and
// height_ comes from the glyph records.
bool BitmapFont::Setup(const std::string& face, int32_t, int32_t, bool, bool, int32_t) {
  face_ = face;
  return LoadFile(face);
}

void BitmapFont::SetAltImage(const std::string& path) {
  // An empty path keeps the current alternative image, so a reload whose file names none does not
  // drop it.
  if (path.empty()) return;
  altImage_.reset(LoadImageFile(path));
}

void BitmapFont::DrawTextW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box,
                           uint32_t flags, uint32_t colour, bool /*unused*/) {
  DrawWithScratch(FontLayoutScratch::Instance(), text, position, box, flags, colour);
}

void BitmapFont::ReleaseDeviceObjects() {
  if (image_) res::ResMan::Instance().ReleaseResource(imagePath_);
}

void BitmapFont::Restore() {
  // Must come before LoadFile, which overwrites imagePath_, the key the release uses.
  ReleaseDeviceObjects();
  LoadFile(filePath_);
}

void BitmapFont::BindTexture(bool alternative) {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  // Without an alternative image the main one is bound, so the switch character is harmless in
  // such a font.
  Image* image = alternative && altImage_ ? altImage_.get() : image_.get();
  if (image) g->SetTexture(0, image);
}

bool BitmapFont::LoadFile(const std::string& path) {
  filePath_ = path;
  FileState state;
  if (!state.Get() || !script::LoadScriptFile(state.Get(), path)) {
    LOG(MSG_ERROR) << "Unable to load font file " << path << "!";
    return false;
  }
  script::LuaState* L = state.Get();
  lineSpacing_ = script::LuaObjectToInt(script::GetGlobal(L, "Offset"), 0);
  linePreOffset_ = script::LuaObjectToInt(script::GetGlobal(L, "PreOffset"), 0);
  imagePath_ = script::LuaObjectToString(script::GetGlobal(L, "Img"), "");
  image_.reset(LoadImageFile(imagePath_));
  // The glyph image is required, the alternative one is not. Glyphs and height are untouched on
  // this exit.
  if (!image_) return false;
  altImagePath_ = script::LuaObjectToString(script::GetGlobal(L, "AltImg"), "");
  SetAltImage(altImagePath_);
  // At least 1, because the texture coordinates below are divided by these sizes.
  textureWidth_ = std::max(1, image_->GetWidth());
  textureHeight_ = std::max(1, image_->GetHeight());
  const float tw = static_cast<float>(textureWidth_);
  const float th = static_cast<float>(textureHeight_);

  const script::LuaObject records = script::GetGlobal(L, "Font");
  if (!records.IsTable()) return true;
  const int count = records.GetLength();
  bool first = true;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject e = records[i];
    if (!e.IsTable()) continue;
    const int32_t h = script::ReadInt(e, "h", 0);
    // Every record counts towards the height, one without a character too.
    height_ = first ? h : std::max(height_, h);
    first = false;
    const std::string glyph = script::ReadString(e, "Glyph", "");
    // The first byte is sign-extended: "A" gives 65, while byte 0xA3 becomes -93 and then code
    // 0xFFA3.
    const uint16_t code = !glyph.empty()
                              ? static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(glyph[0])))
                              : static_cast<uint16_t>(script::ReadInt(e, "GlyphID", 0));
    if (code == 0) continue;
    auto* g = new FontGlyph();
    g->code = code;
    g->sourceX = script::ReadInt(e, "x", 0);
    g->sourceY = script::ReadInt(e, "y", 0);
    g->width = script::ReadInt(e, "w", 0);
    g->height = h;
    g->offset = script::ReadInt(e, "Offset", 0);
    g->preOffset = script::ReadInt(e, "PreOffset", 0);
    // The cell is given by two corners and stored as corner and size: u1 = 10 and u2 = 26 give a
    // cellWidth of 16.
    const int32_t u1 = script::ReadInt(e, "u1", 0);
    const int32_t v1 = script::ReadInt(e, "v1", 0);
    g->cellX = u1;
    g->cellY = v1;
    g->cellWidth = script::ReadInt(e, "u2", 0) - u1;
    g->cellHeight = script::ReadInt(e, "v2", 0) - v1;
    // Texture coordinates are fractions of the image: x = 64 in an image 256 wide gives u = 0.25.
    g->u = static_cast<float>(g->sourceX) / tw;
    g->v = static_cast<float>(g->sourceY) / th;
    g->du = static_cast<float>(g->width) / tw;
    g->dv = static_cast<float>(g->height) / th;
    g->pending = false;
    g->lastUse = 0.0f;
    // A second record of a code is dropped by the table.
    glyphTable_.Add(g);
  }
  return true;
}
