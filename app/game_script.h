#pragma once
// The shell's script services: the language switch, the reader of the font
// definitions and the file dialogs the editors use.
//
// ApplyLanguage is the one entry that switches the game's language at run
// time: it loads the language's text table (falling back to the default
// language), records the choice in the record store, tells the language
// manager, the UI and the audio, and rebuilds every font from the fonts file.
//
// The fonts file ("fonts/fonts.lua") holds the global table "FONTS" with one
// member per language; besides the language-level fields the language
// manager reads, a member is an array of font entries:
//   Name          the font's name ("Default" becomes the default font)
//   IsLocFont     only loaded when at least two languages are installed
//   Bitmap        a bitmap font file; the FreeType fields are then not read
//   Highlight     {r, g, b, a}, default {1, 1, 0, 1}
//   Face, File    the face name and the font file (File defaults to Face)
//   Border, HasDropShadow, Width (0), Height (20), Weight (500)
//   Color         {r, g, b, a}, default {1, 1, 1, 1}
//   LinePreOffset applied when not 0
//   Highlights    further {r, g, b, a} colours, appended in order
// A member may instead hold MapTo, the name of the member whose fonts it uses.

#include <cstdint>
#include <string>

#include "app/game_script_hooks.h"

// Loads the language's table (the default language's when that fails, with
// two log lines), stores the language in the record store, tells the
// language manager, the UI and the audio, and loads its fonts.
void ApplyLanguage(const std::string& language);
// Rebuilds the fonts of the language from the fonts file. A file that does
// not load, or lacks "FONTS" or a member for the language, leaves the fonts
// untouched and is logged.
void LoadFonts(const std::string& language, const std::string& fontsFile);
// Makes the language's base language current, stores the name in the UI,
// lets the UI reload its language-dependent images and stops the bank loops.
void SetFontLanguage(const std::string& language);
// A text without "/", "\" and "." is a language name (its table is
// GameApp::LanguageFilePath of it); anything else is the table file itself.
// True when the table loaded; then the UI texts, the game states and the
// audio hear of the change.
bool LoadLanguage(const std::string& language);
// Loads the default language's table (whether it loads makes no difference),
// refreshes as LoadLanguage does and answers the default language's name.
std::string LoadDefaultLanguage();

// Font settings by font name; each does nothing when the font manager has no
// font of that name.
void SetFontBorder(const std::string& name, bool on);
void SetFontColor(const std::string& name, float r, float g, float b, float a);
void SetFontLinePreOffset(const std::string& name, int32_t offset);
void SetFontHighlight(const std::string& name, uint32_t argb);
void AddFontHighlight(const std::string& name, uint32_t argb);
// Sets an existing FreeType font up again with these values and the current
// language's character set, or has the font manager create it; either way it
// takes the current language's line spacing.
void CreateOrUpdateFont(const std::string& name, const std::string& file, int32_t width, int32_t height,
                        int32_t weight, bool dropShadow);

// The save and load dialogs. Full screen is left while the dialog is open
// (when the desktop is large enough for the window) and entered again after.
// Without an extension, title or folder they use "Title", "Save Level" or
// "Load Level", and ".". The chosen path, or empty when cancelled.
std::string SaveFileDialog(const std::string& defaultExtension = {}, const std::string& title = {},
                           const std::string& initialFolder = {});
std::string LoadFileDialog(const std::string& defaultExtension = {}, const std::string& title = {},
                           const std::string& initialFolder = {});

// Whether a save or load dialog is open now: what draws over the game
// draws nothing of its own meanwhile, so that the dialog stays readable.
bool IsFileDialogOpen();

// The window handler's full-screen flag; false without a handler.
bool IsFullscreen();
// The application's platform object, or null.
AppPlatform* GetPlatform();
