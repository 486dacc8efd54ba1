/*
 * Adapts the engine's window handler to the game: a vertical-sync override after graphics
 * start-up, the folder names, and the wallpaper copy. The copy goes from the game's data files
 * through memory into the user's pictures folder. Each failure it detects is logged and returned
 * as false, with the copied path left empty.
 */
#include "game/app/pz2_handler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/file_io.h"
#include "base/log.h"
#include "core/data_files.h"
#include "game/app/pz2_app.h"
#include "gfx/graphics.h"

// False only when data.arc is there without ce_data.arc; with both archives, or neither, the
// answer is true.
bool HasBonusDataFile() { return !util::FileExists("data.arc") || util::FileExists("ce_data.arc"); }

PZ2Handler::PZ2Handler(std::unique_ptr<platform::Window> window) : WindowHandlerNative(std::move(window)) {}

bool PZ2Handler::InitGraphics() {
  const bool ok = WindowHandlerNative::InitGraphics();
  if (ok) {
    auto* app = dynamic_cast<PZ2App*>(GameApp::Instance());
    // This can only turn the flag on; otherwise the engine's own choice stands.
    if (app && app->IsVSyncForced())
      if (Graphics* g = Graphics::Instance()) g->vsync = true;
  }
  return ok;
}

std::string PZ2Handler::GetDocumentsFolderName() { return std::string("My games/") + kProductFolder; }

std::string PZ2Handler::GetAppFolderName() { return std::string(kProductFolder) + (HasBonusDataFile() ? "CE" : "SE"); }

std::string PZ2Handler::GetWallpaperFolder() {
  std::filesystem::path root;
  // Relative values are passed over, so the result never depends on the working directory. With
  // only HOME=/home/user set, the folder is /home/user/Pictures/My games/Glimmerox.
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') {
    root = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    root = std::filesystem::path(home) / "Pictures";
  } else {
    return {};
  }
  return (root / GetDocumentsFolderName()).string();
}

bool PZ2Handler::SetWallpaper(const std::string& imagePath, std::string& copiedPath) {
  copiedPath.clear();
  // Only the file's own name is kept: no folder of the data's can lead the
  // copy out of the pictures folder.
  const std::string fileName = std::filesystem::path(imagePath).filename().string();
  if (fileName.empty() || fileName == "." || fileName == "..") {
    LOG(MSG_BADDATA) << "Wallpaper '" << imagePath << "' names no file";
    return false;
  }
  util::DataFile file;
  if (!util::GetDataFiles().LoadFile(imagePath, file)) {
    LOG(MSG_ERROR) << "Fail to set wallpaper: cannot read " << imagePath;
    return false;
  }
  const std::string folder = GetWallpaperFolder();
  if (folder.empty()) {
    LOG(MSG_ERROR) << "Fail to set wallpaper: no pictures folder";
    return false;
  }
  std::error_code error;
  // An error here is not tested by itself: without the folder the file cannot open, and the check
  // after closing reports it.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path target = std::filesystem::path(folder) / fileName;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  // Closing flushes the buffered bytes before the stream is tested, so a late write error also
  // counts as failure.
  out.close();
  if (!out) {
    LOG(MSG_ERROR) << "Fail to set wallpaper: cannot write " << target.string();
    return false;
  }
  copiedPath = target.string();
  LOG(MSG_COMMENT) << "Wallpaper copied to " << copiedPath;
  return true;
}
