/*
 * Makes fonts on request, finds them again by name, and queues debug texts that are drawn together
 * later. Removal releases a font and clears the pointers kept here before the font is deleted,
 * because the default font and the queued records are plain pointers into the registry. A null
 * font in a queued record stands for the default, so a record outlives its font. Code elsewhere
 * that keeps a font pointer compares the generation count, which moves before a deletion.
 */
#include "ui/fonts/font_manager.h"

#include <cstdio>

#include "base/log.h"
#include "core/file_list.h"
#include "gfx/graphics.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/dx9_freetype_font.h"

namespace {

// Queued texts wait for a font; without one they would pile up every frame.
constexpr size_t kMaxQueuedTexts = 4096;

}  // namespace

FontManager& FontManager::Instance() {
  static FontManager manager;
  return manager;
}

FontManager::FontManager() : NamedSet<Font*>(true, true, false) {
  // The outline fonts' shared state must outlive the fonts this registry
  // deletes at exit, so it is made first.
  FreetypeFont::GetLibraryUsers();
  debugTexts_.reserve(64);
}

FontManager::~FontManager() { UnregisterFontFiles(); }

std::vector<std::string> FontManager::ListFontFiles() {
  util::FileList list;
  list.Scan("fonts/*.ttf");
  list.Scan("fonts/*.otf");
  std::vector<std::string> files;
  for (int32_t i = 0; i < list.GetCount(); ++i) files.push_back(list.GetPath(i));
  return files;
}

bool FontManager::RegisterFontFiles(const std::string& face, int32_t width, int32_t height) {
  // The faces are read straight from the game's files: the system needs to
  // know nothing of them.
  for (const std::string& file : ListFontFiles())
    LOG(MSG_COMMENT) << "Successfully addded font resource: " << file << " !!";
  // An empty face leaves no default font; RenderDebugText then picks one from the registry when it
  // first needs it.
  defaultFont_ = face.empty() ? nullptr : GetOrCreateFont("Default", face, width, height, 500, false, 0);
  return true;
}

bool FontManager::UnregisterFontFiles() {
  defaultFont_ = nullptr;
  ReleaseAllFonts();
  // An empty registry deletes nothing, so pointers held elsewhere stay good and the count need not
  // move.
  if (!IsEmpty()) ++generation_;
  // Null matches every record, so the whole queue falls back to the default font.
  ForgetQueuedFont(nullptr);
  DeleteAll();
  return true;
}

void FontManager::ForgetQueuedFont(const Font* font) {
  for (DebugText& t : debugTexts_)
    if (!font || t.font == font) t.font = nullptr;
}

Font* FontManager::GetOrCreateFont(const std::string& name, const std::string& face, int32_t width, int32_t height,
                                   int32_t weight, bool shadow, int32_t charset) {
  if (name.empty() || face.empty()) return nullptr;
  // The name alone decides: asking for an existing "Default" with another face or size returns the
  // first one unchanged.
  if (Font* font = NamedSet::Find(name)) return font;
  Graphics* g = Graphics::Instance();
  Font* font = g ? g->NewFont(name) : nullptr;
  if (!font) return nullptr;
  // Setup comes before Load and carries the shadow flag, since the outline font's Load ignores its
  // own shadow argument.
  font->Setup(face, width, height, shadow, false, weight);
  font->Load(face, width, height, weight, charset, shadow);
  Insert(name, font);
  return font;
}

Font* FontManager::CreateBitmapFont(const std::string& name, const std::string& file) {
  if (Font* font = NamedSet::Find(name)) return font;
  auto* font = new BitmapFont(name);
  font->Setup(file, 0, 0, false, false, 0);
  // The registry owns a font only once Insert succeeds; until then it must be deleted here.
  if (!Insert(name, font)) {
    delete font;
    return nullptr;
  }
  return font;
}

void FontManager::RemoveFont(const std::string& name) {
  Font* font = NamedSet::Find(name);
  if (!font) return;
  font->Release();
  // The default font is one of the registry's: it goes with it.
  if (font == defaultFont_) defaultFont_ = nullptr;
  // Must precede Remove: RenderDebugText would otherwise draw through a pointer to a deleted font.
  ForgetQueuedFont(font);
  ++generation_;
  Remove(name, true);
}

void FontManager::ReleaseAllFonts() {
  for (Font* font : *this) font->Release();
}

// Lighter than ReleaseAllFonts: an outline font drops its atlas texture here but keeps its faces
// open.
void FontManager::ReleaseDeviceObjects() {
  for (Font* font : *this) font->ReleaseDeviceObjects();
}

void FontManager::RestoreDeviceObjects() {
  if (!defaultFont_) return;
  for (Font* font : *this) font->Restore();
}

// Same loop as RestoreDeviceObjects, but it also runs while there is no default font.
void FontManager::ReloadAllFonts() {
  for (Font* font : *this) font->Restore();
}

Font* FontManager::FindOrDefault(const std::string& name) const {
  Font* font = NamedSet::Find(name);
  return font ? font : defaultFont_;
}

void FontManager::Queue(Font* font, const math::Vec2& position, uint32_t colour, const char* format, va_list args,
                        bool centred) {
  // One static buffer serves all the Printf forms, so two calls must not format at the same time.
  // The text is copied into the record before the next call overwrites it.
  static char buffer[kFormatBuffer];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  DebugText record;
  record.text = buffer;
  record.font = font;
  record.position = position;
  record.colour = colour;
  if (centred) {
    // Centring happens now, not when drawing, so it needs a font to measure with; without one the
    // position stays as given. A text measuring 80 x 20 at (400, 300) is stored at (360, 290).
    if (Font* measuring = font ? font : defaultFont_) {
      math::Vec2 at;
      math::Vec2 size;
      measuring->MeasureText(record.text, {1.0f, 1.0f}, &at, &size, Font::kNoAlign, nullptr);
      record.position = position - size * 0.5f;
    }
  }
  // At the cap the new text is dropped and the older ones stay.
  if (debugTexts_.size() < kMaxQueuedTexts) debugTexts_.push_back(std::move(record));
}

void FontManager::Printf(const math::Vec2& position, const char* format, ...) {
  FontManager& m = Instance();
  va_list args;
  va_start(args, format);
  m.Queue(nullptr, position, m.debugColour_, format, args, false);
  va_end(args);
}

void FontManager::PrintfColor(const math::Vec2& position, uint32_t colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Instance().Queue(nullptr, position, colour, format, args, false);
  va_end(args);
}

void FontManager::PrintfFont(Font* font, const math::Vec2& position, const char* format, ...) {
  FontManager& m = Instance();
  va_list args;
  va_start(args, format);
  m.Queue(font, position, m.debugColour_, format, args, false);
  va_end(args);
}

void FontManager::PrintfEx(const math::Vec2& position, const char* format, ...) {
  FontManager& m = Instance();
  va_list args;
  va_start(args, format);
  m.Queue(nullptr, position, m.debugColour_, format, args, true);
  va_end(args);
}

void FontManager::PrintfExFont(Font* font, const math::Vec2& position, const char* format, ...) {
  FontManager& m = Instance();
  va_list args;
  va_start(args, format);
  // A null font is settled here, so this text keeps today's default even if another is set before
  // drawing. PrintfEx leaves it null and takes the default of the moment it is drawn.
  m.Queue(font ? font : m.defaultFont_, position, m.debugColour_, format, args, true);
  va_end(args);
}

void FontManager::QueueText(shell::FontRef* font, const math::Vec2& position, uint32_t colour,
                            const std::string& text) {
  DebugText record;
  // Same limit as the Printf forms, whose buffer gives one of its 4096 characters to the
  // terminator.
  record.text = text.size() < kFormatBuffer ? text : text.substr(0, kFormatBuffer - 1);
  record.font = static_cast<Font*>(font);
  record.position = position;
  record.colour = colour;
  if (debugTexts_.size() < kMaxQueuedTexts) debugTexts_.push_back(std::move(record));
}

void FontManager::RenderDebugText() {
  // The font picked here stays the default for later frames. When none is found the queue is kept,
  // and its cap bounds it until a font arrives.
  if (!defaultFont_) {
    LOG(MSG_WARNING) << "Invalid default font!";
    if (IsEmpty()) {
      LOG(MSG_WARNING) << "No valid fonts!!";
      return;
    }
    defaultFont_ = NamedSet::Find("SmallFont");
    if (!defaultFont_) defaultFont_ = GetAt(0);
    if (!defaultFont_) return;
  }
  for (const DebugText& t : debugTexts_) {
    Font* font = t.font ? t.font : defaultFont_;
    font->DrawText(t.text, t.position, {1.0f, 1.0f}, 0, t.colour, false);
  }
  debugTexts_.clear();
  // A colour set with SetDebugTextColour therefore lasts only until the next drawing. Texts
  // already queued carry their own copy.
  debugColour_ = kWhite;
  defaultFont_->EndDraw();
}

void InstallFontServices() {
  // Instance() also builds the manager if nothing has used it yet.
  shell::SetFontService(&FontManager::Instance());
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
}

// Only the links are cut: the fonts stay registered until UnregisterFontFiles runs or the manager
// is destroyed.
void UninstallFontServices() {
  shell::SetFontService(nullptr);
  Graphics::SetFontFactory(nullptr);
}
