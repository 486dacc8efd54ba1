/*
 * Adapts the native window handler to this game: it turns vertical sync on when the application
 * forces it, and builds folder names whose suffix depends on the archives found.
 */
#include "game/pz2_handler.h"

#include "base/file_io.h"
#include "game/pz2_app.h"
#include "gfx/graphics.h"

// Only data.arc without ce_data.arc gives false; with neither archive present the result is true.
bool HasBonusDataFile() { return !util::FileExists("data.arc") || util::FileExists("ce_data.arc"); }

PZ2Handler::PZ2Handler(std::unique_ptr<platform::Window> window) : WindowHandlerNative(std::move(window)) {}

bool PZ2Handler::InitGraphics() {
  const bool ok = WindowHandlerNative::InitGraphics();
  if (ok) {
    auto* app = dynamic_cast<PZ2App*>(GameApp::Instance());
    if (app && app->IsVSyncForced())
      if (Graphics* g = Graphics::Instance()) g->vsync = true;
  }
  return ok;
}

std::string PZ2Handler::GetDocumentsFolderName() { return std::string("My games/") + kProductFolder; }

std::string PZ2Handler::GetAppFolderName() { return std::string(kProductFolder) + (HasBonusDataFile() ? "CE" : "SE"); }
