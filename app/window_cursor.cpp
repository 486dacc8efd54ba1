/*
 * Chooses the mouse cursor and shows it, either as a system cursor or as a sprite drawn by the
 * renderer. WindowCursorManager gathers requests by key and its Update settles on one mapping,
 * whose cursor name goes to WindowCursor unless the query asks for plain system shapes.
 * WindowCursor::Load fills the records from the cursors folder, then lets the script attach
 * sprites and perhaps turn sprite mode on. Each frame needs Update and then Render, as Render
 * re-arms Update. After Release the guarded calls do nothing until Load runs again.
 */
#include "app/window_cursor.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/input_mouse.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/lua/state.h"

namespace {

struct CursorType {
  const char* name;
  platform::SystemCursor system;
};

// The index in this table is the cursor type number. Entry 0, the arrow, also serves as the answer
// for unknown names and numbers, so it has to stay first.
constexpr CursorType kCursorTypes[] = {
    {"arrow", platform::SystemCursor::kArrow},       {"ibeam", platform::SystemCursor::kIBeam},
    {"crosshair", platform::SystemCursor::kCross},   {"hand", platform::SystemCursor::kHand},
    {"hand_close", platform::SystemCursor::kHand},   {"hand_point", platform::SystemCursor::kHand},
    {"busy", platform::SystemCursor::kWait},         {"invalid", platform::SystemCursor::kNo},
    {"help", platform::SystemCursor::kHelp},         {"size_up", platform::SystemCursor::kUpArrow},
    {"size_down", platform::SystemCursor::kSizeNS},  {"size_left", platform::SystemCursor::kSizeWE},
    {"size_right", platform::SystemCursor::kSizeWE}, {"size_vert", platform::SystemCursor::kSizeNS},
    {"size_horz", platform::SystemCursor::kSizeWE},  {"size_tlbr", platform::SystemCursor::kSizeNWSE},
    {"size_trbl", platform::SystemCursor::kSizeNESW}, {"size_all", platform::SystemCursor::kSizeAll},
};
constexpr int32_t kCursorTypeCount = static_cast<int32_t>(std::size(kCursorTypes));

// Folds only A to Z. Both strings must end together, so "hand" does not equal "hand_close"
// although the loop finds no difference.
bool EqualNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

bool EndsWithXl(const std::string& stem) {
  // A stem that is nothing but "_xl" has no base name and counts as an ordinary cursor.
  if (stem.size() <= 3) return false;
  const std::string tail = stem.substr(stem.size() - 3);
  return EqualNoCase(tail, "_xl");
}

WindowCursorManager* g_manager = nullptr;
WindowCursorManager::SystemCursorQuery g_useSystemCursor = nullptr;

}  // namespace

// An unknown name gives 0, which the caller cannot tell from a real "arrow".
int32_t CursorTypeFromName(const std::string& name) {
  for (int32_t i = 0; i < kCursorTypeCount; ++i)
    if (EqualNoCase(name, kCursorTypes[i].name)) return i;
  return 0;
}

const char* CursorTypeName(int32_t type) {
  return type >= 0 && type < kCursorTypeCount ? kCursorTypes[type].name : kCursorTypes[0].name;
}

platform::SystemCursor SystemCursorOfType(int32_t type) {
  return type >= 0 && type < kCursorTypeCount ? kCursorTypes[type].system : platform::SystemCursor::kArrow;
}

// Picks the decoder by extension, in either case. A name with no extension, another extension or a
// file that does not open gives null silently; only a failed decode is logged.
platform::CursorHandle LoadCursorFromFile(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return nullptr;
  const std::string ext = fileName.substr(dot);
  const bool animated = EqualNoCase(ext, ".ani");
  if (!animated && !EqualNoCase(ext, ".cur")) return nullptr;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::string error;
  if (animated) {
    platform::AnimatedCursorImage image;
    if (platform::DecodeAnimatedCursorFile(data, bytes.size(), image, error))
      return platform::CreateAnimatedCursor(image);
  } else {
    platform::CursorImage image;
    if (platform::DecodeCursorFile(data, bytes.size(), image, error)) return platform::CreateColourCursor(image);
  }
  LOG(MSG_WARNING) << "Unable to read cursor file " << fileName << ": " << error;
  return nullptr;
}

// ---------------------------------------------------------------------------
// WindowCursorManager

WindowCursorManager::WindowCursorManager() { g_manager = this; }

WindowCursorManager::~WindowCursorManager() {
  // A newer manager may have taken the place since, and it must stay registered.
  if (g_manager == this) g_manager = nullptr;
}

WindowCursorManager* WindowCursorManager::Instance() { return g_manager; }

void WindowCursorManager::SetUseSystemCursorQuery(SystemCursorQuery query) { g_useSystemCursor = query; }

void WindowCursorManager::AddCursor(const std::string& name, const std::string& cursorName, int32_t key,
                                    const std::string& systemName, int32_t order) {
  if (name.empty() || cursorName.empty()) return;
  // Keys are unique: a second cursor with a known key is dropped and the first one stays.
  for (const auto& e : entries_)
    if (e.first->key == key) return;
  auto map = std::make_unique<WindowCursorMap>();
  map->name = name;
  map->cursorName = cursorName;
  map->systemName = systemName;
  map->key = key;
  // A negative order means after those added so far by count: the third cursor added gets 2.
  // Entries of equal order keep their order of adding, thanks to the stable sort.
  map->order = order < 0 ? static_cast<int32_t>(entries_.size()) : order;
  // The record lives on the heap, so this pointer stays good while sorting moves the entries
  // about.
  byName_.Insert(name, map.get());
  entries_.emplace_back(std::move(map), 0);
  if (entries_.size() >= 2)
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a.first->order < b.first->order; });
}

void WindowCursorManager::RequestCursor(int32_t key, bool strong, bool immediate) {
  if (key == -1) return;
  for (auto& e : entries_) {
    if (e.first->key != key) continue;
    // 2 is a strong request, 1 a weak one and 0 none. The last request for a key wins, so a weak
    // one replaces a strong one made earlier for the same entry. An immediate request counts as
    // strong.
    e.second = (strong || immediate) ? 2 : 1;
    dirty_ = true;
    if (immediate) Update(false);
    return;
  }
}

int32_t WindowCursorManager::KeyOfName(const std::string& name, bool& found) const {
  const WindowCursorMap* map = byName_.Find(name);
  found = map != nullptr;
  // An unknown name falls back to the default key. RequestCursorByName therefore asks for the
  // default cursor, while SetDefaultByName looks at found and changes nothing.
  return map ? map->key : defaultKey_;
}

void WindowCursorManager::RequestCursorByName(const std::string& name, bool strong, bool immediate) {
  if (entries_.empty()) return;
  bool found = false;
  RequestCursor(KeyOfName(name, found), strong, immediate);
}

void WindowCursorManager::SetDefaultKey(int32_t key) {
  if (entries_.empty() || key == defaultKey_) return;
  defaultKey_ = key;
  if (key == 0) Update(true);
}

void WindowCursorManager::SetDefaultByName(const std::string& name) {
  bool found = false;
  const int32_t key = KeyOfName(name, found);
  if (found) SetDefaultKey(key);
}

// Takes the requests made since the last choice and clears them, so a cursor that should keep
// competing must be requested again. Strong beats weak, and within one strength the highest order
// wins, since the loop runs from the end and keeps the first hit. A strong request on entry 0 thus
// beats a weak one on entry 2.
void WindowCursorManager::Update(bool force) {
  if (entries_.empty() || (!dirty_ && !force)) return;
  BeforeChoice();
  dirty_ = false;
  int32_t strong = -1, weak = -1, defaultEntry = -1;
  for (int32_t i = static_cast<int32_t>(entries_.size()) - 1; i >= 0; --i) {
    auto& e = entries_[static_cast<size_t>(i)];
    const int32_t request = e.second;
    e.second = 0;
    if (e.first->key == defaultKey_) defaultEntry = i;
    if (request == 2 && strong < 0) strong = i;
    if (request == 1 && weak < 0) weak = i;
  }
  const int32_t chosen = strong >= 0 ? strong : weak;
  // Without force, no request or the same choice as before changes nothing. AfterChoice still
  // runs, to match the BeforeChoice above.
  if ((!force && chosen == current_) || (!force && chosen < 0)) {
    AfterChoice();
    return;
  }
  // The last two branches are reached only when forced with no request pending: the default entry
  // is used if nothing was chosen before, otherwise entry 0, the one of lowest order.
  if (chosen >= 0) current_ = chosen;
  else if (current_ < 0 && defaultEntry >= 0) current_ = defaultEntry;
  else current_ = 0;

  const WindowCursorMap* mapping = entries_[static_cast<size_t>(current_)].first.get();
  OnChoice(mapping);
  if (g_useSystemCursor && g_useSystemCursor()) GetSystemCursor(mapping);
  else if (mapping) WindowCursor::Instance().SetCursorByName(mapping->cursorName);
  AfterChoice();
}

void WindowCursorManager::ShowCursor(bool shown) { WindowCursor::Instance().SetShown(shown, false); }

void WindowCursorManager::Clear() {
  byName_.DeleteAll();
  entries_.clear();
}

void WindowCursorManager::ForceDefault() {
  if (g_manager) g_manager->RequestDefaultCursor(true, true);
}

void WindowCursorManager::Tick() {
  if (g_manager) g_manager->Update(false);
}

void WindowCursorManager::GetSystemCursor(const WindowCursorMap* mapping) {
  const int32_t type = mapping && !mapping->systemName.empty() ? CursorTypeFromName(mapping->systemName) : 0;
  platform::SetCursor(platform::GetSystemCursor(SystemCursorOfType(type)));
}

// ---------------------------------------------------------------------------
// Cursor script

namespace {

// One image drawn by the renderer at its own pixel size on the virtual
// screen, cut at the second UV corner. It has no animation of its own.
class ImageCursorSprite : public CursorSprite {
 public:
  bool Load(const std::string& image) override {
    Graphics* g = Graphics::Instance();
    // Without a renderer, or when loading fails, the sprite stays without an image. Callers test
    // HasImage rather than rely on a sprite being there.
    image_.reset(g ? g->LoadImage(image) : nullptr);
    return HasImage();
  }
  bool HasImage() const override { return image_ && image_->GetWidth() > 0 && image_->GetHeight() > 0; }
  void GetImageSize(int32_t& width, int32_t& height) const override {
    width = image_ ? image_->GetWidth() : 0;
    height = image_ ? image_->GetHeight() : 0;
  }
  void SetSecondUV(float u, float v) override {
    u_ = u;
    v_ = v;
  }
  void Tick(float /*dt*/) override {}
  void Draw(const math::Vec2& position) override {
    Graphics* g = Graphics::Instance();
    if (!g || !HasImage()) return;
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    // Pixels become screen fractions: a 64 pixel wide image cut at u 0.5 on a 1280 wide screen
    // covers 32 / 1280 = 0.025. The same u cuts the texture, so the picture is cropped, not
    // squeezed.
    const math::Vec2 size(static_cast<float>(image_->GetWidth()) * u_ * screen.inverseWidth,
                          static_cast<float>(image_->GetHeight()) * v_ * screen.inverseHeight);
    ScreenVertex quad[6];
    BuildScreenQuad(position, size, math::Vec2(0.0f, 0.0f), math::Vec2(u_, v_), 0xFFFFFFFFu, quad);
    g->SetTexture(0, image_.get());
    g->SetDefaultBlend();
    g->DrawArray(quad, 6, Graphics::kTriangleList);
    g->SetTexture(0, nullptr);
  }

 private:
  std::unique_ptr<Image> image_;
  float u_ = 1.0f;
  float v_ = 1.0f;
};

}  // namespace

std::unique_ptr<CursorSprite> CursorHooks::MakeSprite() { return std::make_unique<ImageCursorSprite>(); }

void CursorHooks::ResetRenderStates() {
  if (Graphics* g = Graphics::Instance()) g->ResetRenderStates();
}

bool CursorHooks::ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Runs the script in a Lua state of its own and copies what it needs, so nothing refers to Lua
// afterwards. False means the script did not run, and out then holds defaults; a script that sets
// neither table is still a success with no entries.
bool ParseCursorScript(const std::string& text, CursorScript& out) {
  out = CursorScript();
  auto state = platform::lua::State::Create();
  if (!state) return false;
  const platform::lua::Result run = state->DoString(text, "@cursors/cursors.lua");
  if (!run) {
    LOG(MSG_BADDATA) << run.Message();
    return false;
  }
  const platform::lua::Object cursors = state->GetGlobal("Cursors");
  if (cursors.IsTable()) {
    const int n = cursors.GetLength();
    // Lua arrays count from 1. Elements that are not tables are skipped, and missing fields become
    // an empty string or 0.
    for (int i = 1; i <= n; ++i) {
      const platform::lua::Object e = cursors[i];
      if (!e.IsTable()) continue;
      CursorScriptEntry entry;
      const platform::lua::Object name = e["Name"];
      const platform::lua::Object image = e["Image"];
      entry.name = name.IsString() ? name.ToString() : std::string();
      entry.image = image.IsString() ? image.ToString() : std::string();
      entry.offsetX = e["OffsetX"].ToInteger(0);
      entry.offsetY = e["OffsetY"].ToInteger(0);
      entry.clipX = e["ClipX"].ToInteger(0);
      entry.clipY = e["ClipY"].ToInteger(0);
      out.entries.push_back(std::move(entry));
    }
  }
  const platform::lua::Object settings = state->GetGlobal("Settings");
  if (settings.IsTable()) {
    out.hasSettings = true;
    out.forceCursors = settings["ForceCursors"].ToBoolean(false);
    out.preferCursors = settings["PreferCursors"].ToBoolean(false);
  }
  return true;
}

// ---------------------------------------------------------------------------
// WindowCursor

WindowCursor& WindowCursor::Instance() {
  static WindowCursor cursor;
  return cursor;
}

WindowCursor::WindowCursor() = default;

// The cursor handles go with the system at exit; only the records are freed.
WindowCursor::~WindowCursor() = default;

CursorData* WindowCursor::File(const std::string& name) {
  auto* record = new CursorData;
  record->name = name;
  // cursors_ keeps the record once it accepts it; a refused one is still ours to delete. The first
  // record accepted becomes the current cursor.
  if (!cursors_.Insert(name, record)) {
    delete record;
    return nullptr;
  }
  if (!current_) current_ = record;
  return record;
}

void WindowCursor::Load() {
  // A reload of the game loads the cursors afresh.
  for (CursorData* c : cursors_) platform::DestroyCursor(c->handle);
  // The handles had to go first, as freeing a record does not destroy its handle. current_ and
  // fallback_ point into these records and are cleared with them.
  cursors_.DeleteAll();
  current_ = fallback_ = nullptr;
  hasSpriteEntries_ = false;
  spriteMode_ = false;
  wantedShown_ = true;
  updated_ = false;
  released_ = false;
  // Every system this runs on shows large cursors.
  const bool variantsAllowed = true;

  // Animated files come first, so "busy.ani" wins over "busy.cur": the second stem is already
  // known and is skipped.
  for (const char* pattern : {"cursors/*.ani", "cursors/*.cur"}) {
    util::FileList list;
    list.Scan(pattern);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
      if (list.IsFolder(i)) continue;
      const std::string stem = list.GetTitle(i);
      const std::string ext = list.GetExtension(i);
      // An "_xl" file is not a cursor of its own. It is only found through its base file, so
      // "hand_xl.cur" needs a "hand.cur" beside it.
      if (EndsWithXl(stem) || cursors_.Contains(stem)) continue;
      platform::CursorHandle handle = nullptr;
      bool plain = false;
      const std::string variant = "cursors/" + stem + "_xl." + ext;
      if (variantsAllowed && util::FileExists(variant)) handle = hooks_->LoadCursor(variant);
      if (!handle) {
        handle = hooks_->LoadCursor(list.GetPath(i));
        plain = handle != nullptr;
      }
      // The record is kept even when neither file gave a handle; Apply then borrows the handle of
      // fallback_, the first cursor loaded from its ordinary file.
      CursorData* record = File(stem);
      if (!record) {
        platform::DestroyCursor(handle);
        continue;
      }
      record->handle = handle;
      if (plain && !fallback_) fallback_ = record;
    }
  }
  // Used only when no cursor file was found. These records have a name but no handle; a picture
  // comes from the script's sprites.
  if (cursors_.IsEmpty()) {
    util::FileList list;
    list.Scan("cursors/*.png");
    for (int32_t i = 0; i < list.GetCount(); ++i)
      if (!list.IsFolder(i)) File(list.GetTitle(i));
  }
  if (!current_) LOG(MSG_ERROR) << "No valid cursors loaded!!";

  systemShown_ = true;
  // The system counts shows and hides and displays the cursor from 0 up. The count can only be
  // read by changing it, so this adds one and then goes back, but not below 0: a count of 0 reads
  // 1 and returns to 0, while -3 reads -2 and is raised to 0.
  int32_t count = platform::ShowCursor(true);
  const int32_t target = std::max(count - 1, 0);
  while (count > target) count = platform::ShowCursor(false);
  while (count < target) count = platform::ShowCursor(true);

  if (util::FileExists("cursors/sprites.lua")) hooks_->LoadSpriteSet("cursors/sprites.lua");
  std::string text;
  CursorScript script;
  if (hooks_->ReadFile("cursors/cursors.lua", text) && ParseCursorScript(text, script)) ApplyScript(script);
  Apply();
}

void WindowCursor::ApplyScript(const CursorScript& script) {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  for (const CursorScriptEntry& e : script.entries) {
    if (e.name.empty()) continue;
    CursorData* record = cursors_.Find(e.name);
    if (!record) {
      LOG(MSG_WARNING) << "Cursor entry '" << e.name << "' is not defined";
      continue;
    }
    if (e.image.empty()) continue;
    hasSpriteEntries_ = true;
    if (!record->sprite) record->sprite = hooks_->MakeSprite();
    if (!record->sprite) continue;
    record->sprite->Load(e.image);
    if (!record->sprite->HasImage()) continue;
    // Kept as a screen fraction like the pointer position it is subtracted from: an offset of 8 on
    // a screen 1280 wide is 0.00625.
    record->hotspot = math::Vec2(static_cast<float>(e.offsetX) / static_cast<float>(screen.width),
                                 static_cast<float>(e.offsetY) / static_cast<float>(screen.height));
    if (e.clipX >= 1 || e.clipY >= 1) {
      int32_t w = 0, h = 0;
      record->sprite->GetImageSize(w, h);
      // A clip of 32 on an image 64 wide gives u 0.5; a clip as large as the image or larger
      // leaves 1.
      float u = 1.0f, v = 1.0f;
      // Only an axis with a clip of its own is cut: a clip of 0 means none.
      if (e.clipX >= 1 && w >= 1 && e.clipX < w) u = static_cast<float>(e.clipX) / static_cast<float>(w);
      if (e.clipY >= 1 && h >= 1 && e.clipY < h) v = static_cast<float>(e.clipY) / static_cast<float>(h);
      record->sprite->SetSecondUV(u, v);
    }
  }
  if (!hasSpriteEntries_) return;
  if (script.hasSettings && (script.forceCursors || script.preferCursors)) UseSprites();
  // A trails value above 1 means the system draws mouse trails, and sprites are then used even if
  // the script did not ask for them.
  if (!spriteMode_ && platform::GetMouseTrails() > 1) UseSprites();
}

void WindowCursor::UseSprites() {
  if (released_ || spriteMode_) return;
  wantedShown_ = true;
  spriteMode_ = true;
  // Hides the system cursor at once instead of on the next frame, unless this frame's update has
  // already run.
  Update(0.0f);
}

void WindowCursor::SetCursorByName(const std::string& name) {
  if (released_ || !customEnabled_) return;
  CursorData* record = cursors_.Find(name);
  if (!record || record == current_) return;
  current_ = record;
  // In sprite mode Render reads current_ itself, so there is no system cursor to set.
  if (systemShown_ && !spriteMode_) Apply();
  if (effect_) effect_->SetCursor(current_);
}

void WindowCursor::Apply() {
  if (released_) return;
  platform::CursorHandle handle = nullptr;
  if (current_) handle = current_->handle ? current_->handle : (fallback_ ? fallback_->handle : nullptr);
  // No handle selects the arrow.
  platform::SetCursor(handle);
}

// One call moves the system's counter by one, which may not change what is seen. With retry it is
// repeated until it does: hiding from a count of 2 takes three calls, through 1 and 0 to -1.
// Without retry systemShown_ simply records where the counter stands.
void WindowCursor::SetShown(bool shown, bool retry) {
  while (!released_) {
    wantedShown_ = shown;
    if (shown == systemShown_) return;
    const int32_t n = platform::ShowCursor(shown);
    systemShown_ = n >= 0;
    if (!retry || systemShown_ == shown) return;
  }
}

math::Vec2 WindowCursor::EffectPosition() const {
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  return current_ ? pointer - current_->hotspot : pointer;
}

void WindowCursor::Update(float dt) {
  if (released_ || updated_) return;
  updated_ = true;
  if (spriteMode_) {
    if (systemShown_) {
      // SetShown overwrites wantedShown_. Hiding the system cursor in favour of the sprite is no
      // wish to hide the cursor, and without restoring the value the sprite would not be drawn.
      const bool wanted = wantedShown_;
      SetShown(false, true);
      wantedShown_ = wanted;
    }
    if (wantedShown_ && current_ && current_->sprite && current_->sprite->HasImage()) current_->sprite->Tick(dt);
  } else if (customEnabled_ && systemShown_) {
    // Every frame, so the window keeps the game's cursor; an animated one
    // moves on by the frame's time.
    Apply();
    platform::AnimateCursor(dt);
  }
  if (effect_ && current_) {
    effect_->SetPosition(EffectPosition());
    effect_->Update(dt, Visible());
  }
}

void WindowCursor::Render() {
  if (released_) return;
  // Cleared before the test for a current cursor, so that Update is let through next frame even
  // when there is nothing to draw.
  updated_ = false;
  if (!current_) return;
  bool statesReset = false;
  if (effect_) {
    hooks_->ResetRenderStates();
    statesReset = true;
    effect_->DrawBehind(Visible());
  }
  if (spriteMode_ && customEnabled_ && wantedShown_ && current_->sprite && current_->sprite->HasImage()) {
    // The states are reset once per frame, here only if the effect has not already caused it.
    if (!statesReset) hooks_->ResetRenderStates();
    current_->sprite->Draw(input::Mouse::Instance().GetPosition(0) - current_->hotspot);
  }
  if (effect_) effect_->DrawInFront(Visible());
}

void WindowCursor::SetEffect(std::unique_ptr<CursorEffect> effect) {
  if (released_ || effect.get() == effect_.get()) return;
  if (effect_) effect_->Stop();
  // The old effect is stopped before it is destroyed here. A null effect just removes the old one.
  effect_ = std::move(effect);
  if (!effect_) return;
  effect_->Start();
  if (current_) {
    effect_->SetCursor(current_);
    effect_->SetPosition(EffectPosition());
    // An update of no time gives the new effect its cursor, position and visibility before it is
    // first drawn.
    effect_->Update(0.0f, Visible());
  }
}

void WindowCursor::RemoveEffect() {
  if (effect_) effect_->Stop();
  effect_.reset();
}

void WindowCursor::Release() {
  // Set first, so that calls made while the effect stops already meet the guards. RemoveEffect has
  // no such guard and still does its work.
  released_ = true;
  RemoveEffect();
  for (CursorData* c : cursors_) {
    platform::DestroyCursor(c->handle);
    // The records stay in the list, and a later Load destroys their handles again; null keeps it
    // from passing on one that is already gone.
    c->handle = nullptr;
    // The sprites' images hold resources that are released after this.
    c->sprite.reset();
  }
}
