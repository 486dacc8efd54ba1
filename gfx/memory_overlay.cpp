/*
 * Collects counts and memory sizes from the graphics, texture, render-target, alpha-mask, archive
 * and effect sources and shows them as a block of text. Construction registers the overlay in
 * gCurrent and gathers at once; Tick gathers again whenever its countdown runs out. Gather fills
 * the figure fields and then has MakeLines turn them into strings, and Draw only prints those
 * strings, so drawing a frame queries nothing. The printer and the effect-count source are
 * process-wide function pointers shared by successive overlays, and either may be null.
 */
#include "gfx/memory_overlay.h"

#include <cstdio>

#include "core/string_format.h"
#include "gfx/alpha_mask.h"
#include "gfx/graphics.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace {

MemoryOverlay* gCurrent = nullptr;
MemoryOverlay::TextPrinter gPrinter = nullptr;
MemoryOverlay::EffectCounts gEffectCounts = nullptr;

// The Line overloads are chosen by argument type: the string ones need %s in the format and the
// integer ones %d, and a mismatch is undefined behaviour. Text past 255 characters is cut off,
// since snprintf keeps the last byte for the terminator.
std::string Line(const char* format, const std::string& a) {
  char text[256];
  std::snprintf(text, sizeof(text), format, a.c_str());
  return text;
}

std::string Line(const char* format, const std::string& a, const std::string& b) {
  char text[256];
  std::snprintf(text, sizeof(text), format, a.c_str(), b.c_str());
  return text;
}

std::string Line(const char* format, int32_t a) {
  char text[256];
  std::snprintf(text, sizeof(text), format, static_cast<int>(a));
  return text;
}

std::string Line(const char* format, int32_t a, int32_t b) {
  char text[256];
  std::snprintf(text, sizeof(text), format, static_cast<int>(a), static_cast<int>(b));
  return text;
}

std::string N(int32_t value) { return util::FormatNumber(value); }

}  // namespace

void MemoryOverlay::SetTextPrinter(TextPrinter printer) { gPrinter = printer; }
void MemoryOverlay::SetEffectCounts(EffectCounts counts) { gEffectCounts = counts; }
MemoryOverlay* MemoryOverlay::Current() { return gCurrent; }

MemoryOverlay::MemoryOverlay() : math::Counter(1.0f, 1.0f) {
  gCurrent = this;
  Gather();
}

// Clears the pointer only while it still names this object: if a second overlay was constructed
// before this one dies, Current() goes on returning the second.
MemoryOverlay::~MemoryOverlay() {
  if (gCurrent == this) gCurrent = nullptr;
}

void MemoryOverlay::Tick(float seconds) {
  math::Counter::Tick(seconds);
  if (remaining < 0.0f) {
    Gather();
    // Restarts from the full period instead of carrying the overshoot over, so one very long frame
    // causes a single refresh, not a burst of them.
    remaining = start;
  }
}

void MemoryOverlay::Gather() {
  // The zero stays when there is no Graphics instance or its query fails, so an old estimate is
  // not shown as current.
  availableTextureMemory = 0;
  if (Graphics* g = Graphics::Instance()) {
    uint32_t bytes = 0;
    if (g->GetTextureMemory(bytes, false)) availableTextureMemory = static_cast<int32_t>(bytes);
  }
  const res::ResMan::TextureTotals t = res::ResMan::Instance().DumpTextureMemory(false);
  textureCount = static_cast<int32_t>(t.surfaces);
  textureMemory = static_cast<int32_t>(t.bytes);
  textureMemoryCompressed = static_cast<int32_t>(t.compressedKb);
  textureMemoryFullColour = static_cast<int32_t>(t.uncompressedKb);
  textureMemoryPalettised = static_cast<int32_t>(t.palettisedKb);
  const ImageCacheStats caches = GetImageCacheStats();
  renderTargetsUsed = caches.usedCount;
  renderTargetsFree = caches.freeCount;
  renderTargetBytesUsed = caches.usedBytes;
  renderTargetBytesFree = caches.freeBytes;
  const AlphaMaskCache::Usage masks = AlphaMaskCache::Instance().GetUsage();
  alphaMasksUsed = masks.usedCount;
  alphaMasksFree = masks.freeCount;
  alphaMaskBytesUsed = masks.usedBytes;
  alphaMaskBytesFree = masks.freeBytes;
  uint32_t bytes = 0, entries = 0;
  vfs::FileSystem::Instance().GetCacheTotals(bytes, entries);
  archiveCacheEntries = static_cast<int32_t>(entries);
  archiveCacheSize = static_cast<int32_t>(bytes);
  // Without an installed source both counts stay 0 and the line reads 0 / 0.
  effectsUsed = effectsFree = 0;
  if (gEffectCounts) gEffectCounts(effectsUsed, effectsFree);
  // Has to come last, because the strings are made from the fields set above.
  MakeLines();
}

// Replaces the whole list, so a figure field changed elsewhere reaches the screen only after
// another call.
void MemoryOverlay::MakeLines() {
  std::vector<std::string>& lines = lines_;
  lines.clear();
  lines.push_back("TEXTURE MEMORY USAGE :");
  lines.push_back(Line("    * Available Est. : %s", N(availableTextureMemory)));
  lines.push_back(Line("    * TexC           : %d", textureCount));
  lines.push_back(Line("    * TexMem         : %s", N(textureMemory)));
  lines.push_back(Line("    * TexMemComp     : %s", N(textureMemoryCompressed)));
  lines.push_back(Line("    * TexMemFullC    : %s", N(textureMemoryFullColour)));
  lines.push_back(Line("    * TexMemPal      : %s", N(textureMemoryPalettised)));
  lines.push_back("RENDER TARGET USAGE  :");
  lines.push_back(Line("    * Used / Free    : %d / %d", renderTargetsUsed, renderTargetsFree));
  lines.push_back(Line("    * Total          : %d", renderTargetsUsed + renderTargetsFree));
  lines.push_back(Line("    * Used/Free MemC : %s / %s", N(renderTargetBytesUsed), N(renderTargetBytesFree)));
  lines.push_back(Line("    * Total Mem      : %s", N(renderTargetBytesUsed + renderTargetBytesFree)));
  lines.push_back("ALPHA MASKUSAGE  :");
  lines.push_back(Line("    * Used / Free    : %d / %d", alphaMasksUsed, alphaMasksFree));
  lines.push_back(Line("    * Total          : %d", alphaMasksUsed + alphaMasksFree));
  lines.push_back(Line("    * Used/Free MemC : %s / %s", N(alphaMaskBytesUsed), N(alphaMaskBytesFree)));
  lines.push_back(Line("    * Total Mem      : %s", N(alphaMaskBytesUsed + alphaMaskBytesFree)));
  lines.push_back("ARCHIVE CACHE USAGE  :");
  lines.push_back(Line("    * EntryC         : %d", archiveCacheEntries));
  lines.push_back(Line("    * Total size     : %d", archiveCacheSize));
  lines.push_back("VFX CACHE USAGE  :");
  lines.push_back(Line("    * Used / Free    : %d / %d", effectsUsed, effectsFree));
}

void MemoryOverlay::Draw(const math::Vec2& position, float lineHeight) {
  const float x = position.x + offsetX;
  float y = position.y + offsetY;
  if (y < 0.0f) y = 0.0f;
  const std::vector<std::string>& lines = lines_;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) y += lineHeight;
    // Without a printer the layout still runs and offsetY is still updated; just the output is
    // skipped.
    if (gPrinter) gPrinter(math::Vec2(x, y), lines[i]);
  }
  y += lineHeight;
  // Text that runs off the bottom scrolls up on the next frame.
  offsetY = y > 1.0f ? 1.0f - y : 0.0f;
}
