#include "ui/font_manager.h"

#include <cstdarg>
#include <cstdio>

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

void FontManager::PrintfColor(const math::Vec2& position, uint32_t colour, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  queued_.push_back({position, colour, text});
}

// No font draws yet: the queue only keeps a frame's texts for inspection.
void FontManager::RenderDebugText() { queued_.clear(); }
