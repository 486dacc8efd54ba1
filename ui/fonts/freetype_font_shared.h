#pragma once
// What all outline fonts share: the font library and its users, the face
// aliases, the clocks of glyph lookup and cell eviction, the draw arrays and
// the rasterising canvas. Internal to the outline font's sources.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "platform/font/library.h"
#include "ui/fonts/freetype_font.h"

namespace freetype_font_detail {

struct Shared {
  std::unique_ptr<platform::font::Library> library;
  int32_t users = 0;
  FreetypeFont::LibraryFactory factory;
  // Face name -> file stem; owning, without regard to case.
  num::NamedSet<std::string*> aliases{true, true, false};
  std::string systemFolder;  // set by SetSystemFontFolder; empty: the setting
  // The frame time the last lookup saw, and the lookups made at that time.
  float lookupTime = -1.0f;
  int32_t lookupCounter = 0;
  // The frame time the last cell allocation saw; the overload message is
  // armed once per frame time.
  float evictTime = -1.0f;
  bool evictWarningArmed = false;
  FontLayoutScratch drawScratch;
  std::vector<uint16_t> canvas;
};

Shared& GetShared();

}  // namespace freetype_font_detail
