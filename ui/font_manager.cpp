#include "ui/font_manager.h"

FontManager& FontManager::Instance() {
  static FontManager manager;
  return manager;
}

bool FontManager::RegisterFontFiles(const std::string& /*face*/, int /*width*/, int /*height*/) {
  registered_ = true;
  return true;
}

bool FontManager::UnregisterFontFiles() {
  registered_ = false;
  return true;
}

void FontManager::RenderDebugText() {}
