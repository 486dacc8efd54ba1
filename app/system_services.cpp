/*
 * Builds the folder paths and answers the shell's smaller requests to the system.
 * GetSaveFolderPath creates its folders level by level and stops at the first that fails, leaving
 * the reason in one string shared by the whole file. SaveFolderFailure returns that string by
 * reference, and the next GetSaveFolderPath clears it, so copy it to keep it. No lock guards it,
 * so these calls must not overlap on different threads.
 */
#include "app/system_services.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "platform/system/folders.h"
#include "platform/system/os_services.h"
#include "platform/window/window.h"

namespace {

std::string gSaveFolderFailure;

// Creates one folder of the save path; false with the log line, which
// gives the system's reason, when it cannot be made and does not exist.
bool MakeSaveFolder(const std::string& path) {
  // Cleared first, so that an error left by some earlier call is not reported as the reason for
  // this failure.
  errno = 0;
  if (util::CreateFolder(path)) return true;
  // Saved at once, because the string building and logging below may change errno.
  const int reason = errno;
  gSaveFolderFailure =
      path + ": " + (reason == EEXIST || !reason ? std::string("a file of that name is in the way")
                                                 : platform::SystemErrorText(reason));
  // An error, not a fatal one: the game goes on and keeps its saves beside
  // its data.
  if (reason == ENOENT)
    LOG(MSG_ERROR) << "Unable to create path for savegame using CreateDirectory : " << gSaveFolderFailure;
  else LOG(MSG_ERROR) << "Unable to create path for savegame: " << gSaveFolderFailure;
  return false;
}

}  // namespace

const std::string& SaveFolderFailure() { return gSaveFolderFailure; }

std::string GetSaveFolderPath(const std::string& subFolder) {
  gSaveFolderFailure.clear();
  const std::string root = platform::UserDataFolder();
  if (root.empty()) {
    gSaveFolderFailure = "the user's data folder: the system names none";
    return {};
  }
  // The data root itself may not exist yet on a fresh account.
  std::string base;
  std::vector<std::string> rootParts;
  util::Tokenize(rootParts, root, "/", false);
  for (const std::string& part : rootParts) {
    // Results are ignored here, since most of these folders normally exist; a root that is really
    // unusable shows when the folder below it is made. For the parts a and b, base becomes /a and
    // then /a/b.
    base += "/" + part;
    util::CreateFolder(base);
  }
  base = root + "/" + kSaveRootFolder + "/";
  if (!MakeSaveFolder(base)) return {};
  if (!subFolder.empty()) {
    std::vector<std::string> parts;
    util::Tokenize(parts, subFolder, "\\/", false);
    for (const std::string& part : parts) {
      // Going one level at a time lets a failure name the exact folder: for a\b it tries a/ and
      // then a/b/ under the save root. Folders made before a failure stay on the disk.
      base += part + "/";
      if (!MakeSaveFolder(base)) return {};
    }
  }
  return base;
}

std::string GetCacheFolderPath(const std::string& subFolder) {
  const std::string root = platform::UserCacheFolder();
  if (root.empty()) return {};
  // An empty sub-folder adds nothing, so the path ends with one slash and not two.
  return root + "/" + kSaveRootFolder + "/" + (subFolder.empty() ? std::string() : subFolder + "/");
}

bool SetDesktopWallpaper(const std::string& imagePath, std::string& usedPath) {
  std::string path = imagePath;
  // Localising comes first, so that the slash conversion and the absolute form apply to the path
  // that is finally used.
  if (GameApp* app = GameApp::Instance()) app->LocalizedPath(path);
  for (char& c : path)
    if (c == '\\') c = '/';
  char cwd[4096] = {0};
  // If getcwd fails, for example because the directory's name does not fit the buffer, the path
  // stays relative.
  if (!path.empty() && path[0] != '/' && getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
  usedPath = path;
  LOG(MSG_WARNING) << "Setting the desktop wallpaper is not supported on this system: " << path;
  return false;
}

std::string FormatSystemError(int32_t code) { return platform::SystemErrorText(code); }

void ShowMessageBox(const std::u16string& caption, const std::u16string& text) {
  if (WindowHandler* handler = WindowHandler::Current()) {
    handler->MessageBox(caption, text);
    return;
  }
  LOG(MSG_WARNING) << "Message box: " << util::ToUtf8(caption) << ": " << util::ToUtf8(text);
}

// A null window counts as not minimised.
bool IsWindowMinimised(const platform::Window* window) { return window && window->IsMinimised(); }

void KeepAwake(uint32_t flags) { platform::KeepAwake(flags); }
