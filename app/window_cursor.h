#pragma once
// What the pointer looks like. WindowCursorManager holds the cursor mappings
// the game registers and once a frame picks one of the cursors that objects
// asked for; WindowCursor owns the game's cursor images from "cursors/":
// hardware cursors from ".ani" and ".cur" files, or sprite cursors drawn by the
// renderer and described by "cursors/cursors.lua".

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "platform/window/cursor.h"

// The 18 cursor types by name (without regard to case); unknown or empty
// names are type 0, "arrow".
int32_t CursorTypeFromName(const std::string& name);
const char* CursorTypeName(int32_t type);
platform::SystemCursor SystemCursorOfType(int32_t type);

// Loads a hardware cursor from a ".cur" or an animated ".ani" file on disk;
// null (with a log line saying why) on failure.
platform::CursorHandle LoadCursorFromFile(const std::string& fileName);

struct WindowCursorMap {
  std::string name;
  std::string cursorName;
  std::string systemName;
  int32_t key = 0;
  int32_t order = 0;
};

class WindowCursorManager {
 public:
  WindowCursorManager();
  virtual ~WindowCursorManager();
  WindowCursorManager(const WindowCursorManager&) = delete;
  WindowCursorManager& operator=(const WindowCursorManager&) = delete;

  // The one manager, or null.
  static WindowCursorManager* Instance();

  void AddCursor(const std::string& name, const std::string& cursorName, int32_t key, const std::string& systemName,
                 int32_t order);
  void RequestCursor(int32_t key, bool strong, bool immediate);
  void RequestDefaultCursor(bool strong, bool immediate) { RequestCursor(defaultKey_, strong, immediate); }
  void RequestCursorByName(const std::string& name, bool strong, bool immediate);
  void SetDefaultKey(int32_t key);
  void SetDefaultByName(const std::string& name);
  // The per-frame choice among the requests since the last update.
  void Update(bool force);
  void ShowCursor(bool shown);
  void Clear();

  static void ForceDefault();
  static void Tick();

  // Whether the player chose the system cursor in the settings; the record
  // store installs its answer. Without one the game's cursors are used.
  using SystemCursorQuery = bool (*)();
  static void SetUseSystemCursorQuery(SystemCursorQuery query);

  virtual void GetSystemCursor(const WindowCursorMap* mapping);

  int32_t GetCurrentIndex() const { return current_; }
  int32_t GetDefaultKey() const { return defaultKey_; }
  size_t GetEntryCount() const { return entries_.size(); }
  const WindowCursorMap* GetEntry(size_t index) const {
    return index < entries_.size() ? entries_[index].first.get() : nullptr;
  }
  const WindowCursorMap* GetCurrent() const {
    return current_ >= 0 && static_cast<size_t>(current_) < entries_.size() ? entries_[current_].first.get()
                                                                             : nullptr;
  }

 protected:
  virtual void BeforeChoice() {}
  virtual void AfterChoice() {}
  // The chosen mapping, before it is applied; an override may replace it.
  virtual void OnChoice(const WindowCursorMap*& /*mapping*/) {}

 private:
  int32_t KeyOfName(const std::string& name, bool& found) const;

  std::vector<std::pair<std::unique_ptr<WindowCursorMap>, int32_t>> entries_;
  int32_t current_ = -1;
  int32_t defaultKey_ = 0;
  bool dirty_ = false;
  num::NamedSet<WindowCursorMap*> byName_{false, true, false};
};

// A picture drawn by the renderer as the pointer; the UI layer supplies it.
class CursorSprite {
 public:
  virtual ~CursorSprite() = default;
  // Loads the image at position (0, 0) and size (1, 1).
  virtual bool Load(const std::string& image) = 0;
  virtual bool HasImage() const = 0;
  virtual void GetImageSize(int32_t& width, int32_t& height) const = 0;
  // The second UV corner: only the top-left part up to it is drawn.
  virtual void SetSecondUV(float u, float v) = 0;
  virtual void Tick(float dt) = 0;
  virtual void Draw(const math::Vec2& position) = 0;
};

struct CursorData;

// The effect that follows the pointer (sparkles and the like).
class CursorEffect {
 public:
  virtual ~CursorEffect() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Update(float dt, bool visible) = 0;
  virtual void DrawBehind(bool visible) = 0;
  virtual void DrawInFront(bool visible) = 0;
  virtual void SetCursor(const CursorData* cursor) = 0;
  virtual void SetPosition(const math::Vec2& position) = 0;
};

// What the cursors ask of the UI, the renderer and the file system. The
// defaults use the renderer and the disk; the sprite sets stand above the
// shell, so without an installer nothing loads into them.
class CursorHooks {
 public:
  virtual ~CursorHooks() = default;
  // A picture of one image file drawn by the renderer at its pixel size.
  virtual std::unique_ptr<CursorSprite> MakeSprite();
  // Loads "cursors/sprites.lua" into the sprite sets.
  virtual void LoadSpriteSet(const std::string& /*path*/) {}
  virtual void ResetRenderStates();
  // The bytes of a data file; the default reads the disk.
  virtual bool ReadFile(const std::string& path, std::string& bytes);
  // A hardware cursor from a cursor file; the default is LoadCursorFromFile.
  virtual platform::CursorHandle LoadCursor(const std::string& fileName) { return LoadCursorFromFile(fileName); }
};

struct CursorData {
  std::string name;
  std::unique_ptr<CursorSprite> sprite;
  math::Vec2 hotspot;
  platform::CursorHandle handle = nullptr;
};

// One entry of "cursors/cursors.lua".
struct CursorScriptEntry {
  std::string name;
  std::string image;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t clipX = 0;
  int32_t clipY = 0;
};

struct CursorScript {
  std::vector<CursorScriptEntry> entries;
  bool hasSettings = false;
  bool forceCursors = false;
  bool preferCursors = false;
};

// Reads the cursor script's text; false (nothing read) when it does not load.
bool ParseCursorScript(const std::string& text, CursorScript& out);

class WindowCursor {
 public:
  static WindowCursor& Instance();

  void SetHooks(CursorHooks* hooks) { hooks_ = hooks ? hooks : &defaultHooks_; }

  void Load();
  void Update(float dt);
  void Render();
  void SetCursorByName(const std::string& name);
  void Apply();
  void SetShown(bool shown, bool retry);
  void SetEffect(std::unique_ptr<CursorEffect> effect);
  void RemoveEffect();
  void UseSprites();
  void Release();
  // The cursor script's part of Load, on a script already read.
  void ApplyScript(const CursorScript& script);

  void SetCustomEnabled(bool on) { customEnabled_ = on; }
  bool IsCustomEnabled() const { return customEnabled_; }
  bool IsSpriteMode() const { return spriteMode_; }
  bool IsSystemShown() const { return systemShown_; }
  bool IsWantedShown() const { return wantedShown_; }
  bool IsReleased() const { return released_; }
  bool HasSpriteEntries() const { return hasSpriteEntries_; }
  const CursorData* GetCurrent() const { return current_; }
  const CursorData* GetFallback() const { return fallback_; }
  const CursorData* Find(const std::string& name) const { return cursors_.Find(name); }
  int32_t GetCount() const { return cursors_.Count(); }

 private:
  WindowCursor();
  ~WindowCursor();
  CursorData* File(const std::string& name);
  math::Vec2 EffectPosition() const;
  bool Visible() const { return spriteMode_ ? wantedShown_ : systemShown_; }

  CursorHooks defaultHooks_;
  CursorHooks* hooks_ = &defaultHooks_;
  CursorData* current_ = nullptr;
  CursorData* fallback_ = nullptr;
  num::NamedSet<CursorData*> cursors_{true, true, false};
  bool customEnabled_ = true;
  bool systemShown_ = true;
  bool spriteMode_ = false;
  bool wantedShown_ = true;
  std::unique_ptr<CursorEffect> effect_;
  bool released_ = true;
  bool updated_ = false;
  bool hasSpriteEntries_ = false;
};
