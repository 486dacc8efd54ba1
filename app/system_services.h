#pragma once
// The system's services the shell needs beyond the window: the per-user save
// folder, the desktop wallpaper, error texts, a plain message box, the
// minimised test and keeping the machine awake.

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

// The folder everything of the studio lives under, below the user's data folder.
inline constexpr const char* kSaveRootFolder = "Quarrow";

// The user's data folder + "/Quarrow/" + the parts of the sub-folder (split
// at "\" and "/"), each created when missing, ending with "/"; empty when a
// folder cannot be made.
std::string GetSaveFolderPath(const std::string& subFolder);
// Why the last GetSaveFolderPath came back empty: the folder it could not
// make and the system's reason ("<path>: Permission denied"); empty after
// one that worked.
const std::string& SaveFolderFailure();

// The user's cache folder + "/Quarrow/" + the sub-folder + "/", for files
// the game makes again whenever they are missing; empty when the system
// names no cache folder. Nothing is created.
std::string GetCacheFolderPath(const std::string& subFolder);

// This system has no wallpaper service a game may set: the path that would
// have been used (the application's localised variant of the image, made
// absolute) goes to the out path, a log line says why, and the answer is
// false.
bool SetDesktopWallpaper(const std::string& imagePath, std::string& usedPath);

// The system's text for an error number; empty when it has none.
std::string FormatSystemError(int32_t code);

// A box with an OK button; logged when no window can show it.
void ShowMessageBox(const std::u16string& caption, const std::u16string& text);

bool IsWindowMinimised(const platform::Window* window);

// Bit 0 keeps the display on; bit 1 has no meaning here.
void KeepAwake(uint32_t flags);
