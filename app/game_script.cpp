/*
 * Gives scripts and the application their language, font and file-dialog operations. ApplyLanguage
 * is the main path: it loads the text table, falls back to the default language on failure,
 * records the outcome in the store, then sets the font language and rebuilds the fonts from a Lua
 * file. Whatever lies above this code is reached through the installed ScriptServiceHooks, with a
 * default object standing in when there are none. The file dialogs take the game out of full
 * screen while they are open and count themselves, so others can ask whether one is showing.
 */
#include "app/game_script.h"

#include "app/console_fonts.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/lang_manager.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "core/vec.h"
#include "res/game_rms.h"

namespace {

constexpr const char* kDefaultFontsFile = "fonts/fonts.lua";

// Not owned: whoever installs the hooks keeps them alive and sets null before they go.
ScriptServiceHooks* g_hooks = nullptr;

ScriptServiceHooks& Hooks() { return GetScriptServiceHooks(); }

// Closes the fonts file's state however the loader leaves.
class FontsState {
 public:
  FontsState() : state_(script::CreateLuaState(false)) {}
  ~FontsState() { script::CloseLuaState(state_); }
  FontsState(const FontsState&) = delete;
  FontsState& operator=(const FontsState&) = delete;
  script::LuaState* Get() const { return state_; }

 private:
  script::LuaState* state_;
};

// The record store's language as the UI's language name, then every
// subsystem told: what follows a text table that changed.
void RefreshAfterLanguageLoad() {
  ScriptServiceHooks& hooks = Hooks();
  // The name comes from the store, not from the table just loaded. Within ApplyLanguage the store
  // still has the former language at this point; SetFontLanguage passes on the new name later.
  if (GameRMS* store = GameRMS::Instance()) hooks.SetUILanguageName(store->GetLanguage());
  hooks.LanguageChanged();
}

bool LoadTableOf(const std::string& language) {
  // A slash, backslash or dot marks a path. With the application's standard path rule, "german"
  // becomes "localization/german.bin", while "mods/german.bin" is loaded as it stands.
  const bool isName = language.find_first_of("/\\.") == std::string::npos;
  const std::string file = isName ? Hooks().LanguageFilePath(language) : language;
  lang::StrMan& table = lang::StrMan::Instance();
  if (!table.Load(file, false, false)) return false;
  // A table that lacks a key shows the default language's text for it, not
  // the key.
  const std::string fallback = Hooks().LanguageFilePath(Hooks().DefaultLanguage());
  // Compared without regard to case, so "English" does not load the default table a second time. A
  // default table that does not exist is no failure, as the wanted one is already loaded.
  if (!util::EqualsNoCase(file, fallback) && util::GetDataFiles().Exists(fallback)) table.LoadTable(fallback);
  return true;
}

// Builds one font entry of a language member of "FONTS".
void LoadFontEntry(const script::LuaObject& e) {
  ScriptServiceHooks& hooks = Hooks();
  shell::FontService& fonts = shell::GetFontService();
  const std::string name = script::ReadString(e, "Name", "");
  // Deleted before the language test, so a localised-only entry in a game with fewer than two
  // languages also removes an older font of that name instead of leaving it behind.
  fonts.DeleteFont(name);
  if (script::ReadBool(e, "IsLocFont", false) && hooks.Languages().GetCount() < 2) return;

  shell::FontRef* font = nullptr;
  std::string bitmap = script::ReadString(e, "Bitmap", "");
  // A bitmap takes precedence: the face, file, size, border and colour members are then not read.
  // The highlight colours further down apply to both kinds.
  if (!bitmap.empty()) {
    hooks.FindPlatformFile(bitmap);
    font = fonts.GetOrCreateBitmapFont(name, bitmap);
  } else {
    const std::string face = script::ReadString(e, "Face", "");
    // Without a "File" member the face name serves as the file.
    std::string file = script::ReadString(e, "File", face);
    hooks.FindPlatformFile(file);
    CreateOrUpdateFont(name, file, script::ReadInt(e, "Width", 0), script::ReadInt(e, "Height", 20),
                       script::ReadInt(e, "Weight", 500), script::ReadBool(e, "HasDropShadow", false));
    // Fetched by name because CreateOrUpdateFont returns nothing; null means that the font could
    // not be made.
    font = fonts.Find(name);
    if (font) {
      font->SetBorder(script::ReadBool(e, "Border", false));
      const math::Vec4 c = script::ReadVec4(e, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
      font->SetColour(c.x, c.y, c.z, c.w);
      const int32_t preOffset = script::ReadInt(e, "LinePreOffset", 0);
      if (preOffset != 0) font->SetLinePreOffset(preOffset);
    }
  }
  if (!font) return;
  font->SetHighlightColour(math::PackColor(script::ReadVec4(e, "Highlight", {1.0f, 1.0f, 0.0f, 1.0f})));
  const script::LuaObject highlights = script::GetField(e, "Highlights");
  if (highlights.IsTable()) {
    const int count = highlights.GetLength();
    // Lua arrays count from 1, so three colours are read at 1, 2 and 3.
    for (int i = 1; i <= count; ++i)
      font->AddHighlightColour(math::PackColor(script::LuaObjectToVec4(highlights[i], {1.0f, 1.0f, 1.0f, 1.0f})));
  }
}

// Leaves full screen for a dialog; true when it did.
bool LeaveFullscreenForDialog() {
  // This test also guarantees a current handler, which is why the pointer below is used unchecked.
  // From here on the result is true, including the case where the window would not fit and only
  // the prompt was shown.
  if (!IsFullscreen()) return false;
  WindowHandler* handler = WindowHandler::Current();
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  handler->GetFrameBorder(frameWidth, frameHeight);
  int32_t desktopWidth = 0;
  int32_t desktopHeight = 0;
  int32_t bits = 0;
  handler->GetDesktopMode(desktopWidth, desktopHeight, bits);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // The window must fit with its frame. A 1024x768 screen with a 16x39 frame needs 1040x807, so a
  // 1280x800 desktop is too low and the prompt appears instead.
  if (desktopWidth >= static_cast<int32_t>(screen.width) + frameWidth &&
      desktopHeight >= static_cast<int32_t>(screen.height) + frameHeight) {
    handler->EnterWindowed(handler->GetClientWidth(), handler->GetClientHeight());
    if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(false);
  } else {
    Hooks().ShowPrompt("RESOLUTION_TOO_SMALL", "RESOLUTION_TOO_SMALL_TXT", "OK_TXT");
  }
  return true;
}

// A count and not a flag, so the end of an inner dialog does not hide an outer one that is still
// open.
int gOpenFileDialogs = 0;

std::string RunFileDialog(bool save, const std::string& defaultExtension, const std::string& title,
                          const std::string& initialFolder) {
  // Declared first and so destroyed last: the dialog counts as open from before the change to a
  // window until full screen is restored, on every way out.
  struct Open {
    Open() { ++gOpenFileDialogs; }
    ~Open() { --gOpenFileDialogs; }
  } open;
  FileDialogRequest request;
  request.save = save;
  request.defaultExtension = defaultExtension.empty() ? "Title" : defaultExtension;
  request.title = !title.empty() ? title : save ? "Save Level" : "Load Level";
  request.initialFolder = initialFolder.empty() ? "." : initialFolder;
  request.overwritePrompt = save;

  const bool wasFullscreen = LeaveFullscreenForDialog();
  AppPlatform* platform = GetPlatform();
  // Without a platform object the path is empty, and the display is still put back below.
  std::string path = platform ? platform->RunFileDialog(request) : std::string();
  if (wasFullscreen) {
    if (WindowHandler* handler = WindowHandler::Current()) handler->EnterFullscreen();
    if (GameRMS* store = GameRMS::Instance()) store->SetFullscreen(true);
  }
  return path;
}

}  // namespace

// Hooks ------------------------------------------------------------------------

std::string ScriptServiceHooks::FontsFile() {
  if (hooks::Application* app = hooks::GetApplication()) return app->FontsFile();
  return kDefaultFontsFile;
}

lang::LangManager& ScriptServiceHooks::Languages() { return lang::LangManager::Instance(); }

ScriptServiceHooks& GetScriptServiceHooks() {
  // Built on first use and kept for the whole run, so callers get a valid reference even before
  // hooks are installed or after they are withdrawn.
  static ScriptServiceHooks defaults;
  return g_hooks ? *g_hooks : defaults;
}

void SetScriptServiceHooks(ScriptServiceHooks* hooks) { g_hooks = hooks; }

// Language ---------------------------------------------------------------------

void ApplyLanguage(const std::string& language) {
  // A copy, because it may be replaced. If "german" fails to load and the default is "english",
  // the store, the fonts and the East Asian switch below all get "english".
  std::string chosen = language;
  if (!LoadLanguage(chosen)) {
    LOG(MSG_WARNING) << "Could not load language " << chosen << " !!! File corrupt?";
    chosen = LoadDefaultLanguage();
    LOG(MSG_COMMENT) << "Defaulting to default language " << chosen;
  }
  if (GameRMS* store = GameRMS::Instance()) store->SetLanguage(chosen);
  // LoadFonts calls this again, but only once it has found usable font data; the call here sets
  // the language even when the fonts file is missing or broken.
  SetFontLanguage(chosen);
  Hooks().SetEastAsianText(Hooks().Languages().IsEastAsian(chosen));
  LoadFonts(chosen, Hooks().FontsFile());
  LOG(MSG_COMMENT) << "The game's language is " << chosen;
}

void SetFontLanguage(const std::string& language) {
  ScriptServiceHooks& hooks = Hooks();
  // The language manager gets the base language, the UI the full name as given.
  lang::LangManager::SetCurrentLanguage(hooks.Languages().GetBaseLanguage(language));
  hooks.SetUILanguageName(language);
  hooks.OnUILanguageChanged();
  hooks.StopBankLoops();
}

bool LoadLanguage(const std::string& language) {
  // On failure nobody is told of a change, which leaves the next step to the caller.
  if (!LoadTableOf(language)) return false;
  RefreshAfterLanguageLoad();
  return true;
}

std::string LoadDefaultLanguage() {
  const std::string language = Hooks().DefaultLanguage();
  (void)LoadTableOf(language);
  RefreshAfterLanguageLoad();
  return language;
}

// Fonts --------------------------------------------------------------------------

void LoadFonts(const std::string& language, const std::string& fontsFile) {
  ScriptServiceHooks& hooks = Hooks();
  std::string file = fontsFile;
  hooks.FindPlatformFile(file);
  // Declared before the Lua objects below, so they are destroyed before the state they refer to is
  // closed.
  FontsState state;
  if (!state.Get() || !script::LoadScriptFile(state.Get(), file)) {
    LOG(MSG_ERROR) << "Unable to load font data " << file << "!";
    return;
  }
  std::string name = language.empty() ? "default" : language;
  const script::LuaObject fontsTable = script::GetGlobal(state.Get(), "FONTS");
  if (!fontsTable.IsTable()) {
    LOG(MSG_ERROR) << "Unable to load font data " << file << ". No active FONTS object!";
    return;
  }
  script::LuaObject member = script::GetField(fontsTable, name);
  // Tries the exact language first, then its base language.
  if (!member.IsTable()) member = script::GetField(fontsTable, hooks.Languages().GetBaseLanguage(language));
  // A member can borrow another's fonts: "MapTo" set to "german" reads the entries of "german",
  // while SetFontLanguage still gets the language asked for. Just one step is followed; a "MapTo"
  // in the target is not read.
  const std::string mapTo = script::ReadString(member, "MapTo", "");
  if (!mapTo.empty()) {
    name = mapTo;
    member = script::GetField(fontsTable, name);
  }
  if (!member.IsTable()) {
    LOG(MSG_ERROR) << "Unable to load font data " << file << ". No active language " << name << "!";
    return;
  }

  // All checks on the file are done by now, so a faulty one leaves the existing fonts and the
  // default font in place.
  SetFontLanguage(language);
  shell::FontService& fonts = shell::GetFontService();
  // Cleared before the entries are built, because LoadFontEntry deletes fonts by name and the
  // default may be among them. Fonts that the new list does not name are not deleted.
  fonts.SetDefault(nullptr);
  const int count = member.GetLength();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = member[i];
    if (!entry.IsTable()) {
      LOG(MSG_BADDATA) << "Font entry " << i << " of " << name << " in " << file << " is not a table";
      // One bad entry costs only its own font; the rest still load.
      continue;
    }
    LoadFontEntry(entry);
  }
  // If no font is called "Default", the default stays cleared.
  if (shell::FontRef* fallback = fonts.Find("Default")) fonts.SetDefault(fallback);
  // Must follow the loop, so that the UI picks up the rebuilt fonts and not the deleted ones.
  hooks.ReloadUIFonts();
}

// Like the setters below, ignores a name without a font. A change made this way lasts until
// LoadFonts builds that font anew from its entry.
void SetFontBorder(const std::string& name, bool on) {
  if (shell::FontRef* font = shell::GetFontService().Find(name)) font->SetBorder(on);
}

void SetFontColor(const std::string& name, float r, float g, float b, float a) {
  if (shell::FontRef* font = shell::GetFontService().Find(name)) font->SetColour(r, g, b, a);
}

void SetFontLinePreOffset(const std::string& name, int32_t offset) {
  if (shell::FontRef* font = shell::GetFontService().Find(name)) font->SetLinePreOffset(offset);
}

void SetFontHighlight(const std::string& name, uint32_t argb) {
  if (shell::FontRef* font = shell::GetFontService().Find(name)) font->SetHighlightColour(argb);
}

void AddFontHighlight(const std::string& name, uint32_t argb) {
  if (shell::FontRef* font = shell::GetFontService().Find(name)) font->AddHighlightColour(argb);
}

void CreateOrUpdateFont(const std::string& name, const std::string& file, int32_t width, int32_t height,
                        int32_t weight, bool dropShadow) {
  shell::FontService& fonts = shell::GetFontService();
  const lang::LangManager& languages = Hooks().Languages();
  const int32_t charSet = languages.GetCharSet();
  shell::FontRef* font = fonts.Find(name);
  // An existing font is set up again in place, so it keeps its identity. Character set and line
  // spacing come from the language manager, which is why LoadFonts sets the language before it
  // builds any entry.
  if (font) font->SetUp(file, width, height, weight, charSet, dropShadow);
  else font = fonts.GetOrCreateFont(name, file, width, height, weight, dropShadow, charSet);
  if (font) font->SetLineSpacing(languages.GetLineSpace());
}

// Dialogs and questions -------------------------------------------------------------

std::string SaveFileDialog(const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder) {
  return RunFileDialog(true, defaultExtension, title, initialFolder);
}

std::string LoadFileDialog(const std::string& defaultExtension, const std::string& title,
                           const std::string& initialFolder) {
  return RunFileDialog(false, defaultExtension, title, initialFolder);
}

bool IsFileDialogOpen() { return gOpenFileDialogs > 0; }

bool IsFullscreen() {
  const WindowHandler* handler = WindowHandler::Current();
  // Without a current handler the answer is no, which LeaveFullscreenForDialog relies on.
  return handler && handler->IsFullscreen();
}

AppPlatform* GetPlatform() { return Hooks().GetPlatform(); }
