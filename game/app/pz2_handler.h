#pragma once
// The game's window handler: the engine's handler over the platform window,
// with the game's application-folder name (from which the per-user save
// folder is made), its documents sub-folder, its icon and its vertical-sync
// choice added to the graphics start-up.

#include <memory>
#include <string>

#include "app/window_handler_native.h"

// The product text: the window-class name and the window title.
inline constexpr const char* kProductText = "Glimmerox: Pale Harbor";
// The product's folder name.
inline constexpr const char* kProductFolder = "Glimmerox";

// True when "data.arc" cannot be opened from disk, or when "ce_data.arc" can.
bool HasBonusDataFile();

class PZ2Handler : public WindowHandlerNative {
 public:
  explicit PZ2Handler(std::unique_ptr<platform::Window> window);

  // The engine's graphics start-up; then, when the application forces
  // vertical sync, presentation waits for the vertical retrace.
  bool InitGraphics() override;
  // "My games/" followed by the product's folder name.
  std::string GetDocumentsFolderName() override;
  // The product's folder name followed by "CE" with bonus content, else "SE".
  std::string GetAppFolderName() override;
  int IconResourceId() const { return 101; }
  // The bonus wallpaper: the picture is read through the game's files and
  // copied, under its file name alone, into the user's pictures folder
  // ($XDG_PICTURES_DIR, else ~/Pictures) in the documents sub-folder. No
  // desktop command runs. True with the copy's path.
  bool SetWallpaper(const std::string& imagePath, std::string& copiedPath) override;
  // The pictures folder the copy goes into.
  std::string GetWallpaperFolder();
};
