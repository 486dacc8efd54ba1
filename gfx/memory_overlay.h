#pragma once
// A developer overlay of how much memory the renderer's resources take:
// loaded textures, render targets, alpha masks, the archive cache and the
// cutscene effect cache, as lines of text refreshed once a second.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"

class MemoryOverlay : public math::Counter {
 public:
  // How the lines reach the screen (the font manager's debug text) and where
  // the effect-cache counts come from; both installed by the layers above.
  using TextPrinter = void (*)(const math::Vec2& position, const std::string& text);
  using EffectCounts = void (*)(int32_t& used, int32_t& free);
  static void SetTextPrinter(TextPrinter printer);
  static void SetEffectCounts(EffectCounts counts);

  // The overlay while it is on, else null.
  static MemoryOverlay* Current();

  // Gathers the figures at once.
  MemoryOverlay();
  ~MemoryOverlay() override;
  MemoryOverlay(const MemoryOverlay&) = delete;
  MemoryOverlay& operator=(const MemoryOverlay&) = delete;

  // Refreshes the figures once the second has run out.
  void Tick(float seconds) override;
  void Draw(const math::Vec2& position, float lineHeight);
  void Gather();
  // The lines Draw prints, in order, made from the figures when gathered.
  const std::vector<std::string>& Lines() const { return lines_; }
  void MakeLines();

  float offsetX = 0.0f;
  float offsetY = 0.0f;
  int32_t availableTextureMemory = 0;
  int32_t textureCount = 0;
  int32_t textureMemory = 0;
  int32_t textureMemoryCompressed = 0;
  int32_t textureMemoryFullColour = 0;
  int32_t textureMemoryPalettised = 0;
  int32_t renderTargetsUsed = 0;
  int32_t renderTargetsFree = 0;
  int32_t renderTargetBytesUsed = 0;
  int32_t renderTargetBytesFree = 0;
  int32_t alphaMasksUsed = 0;
  int32_t alphaMasksFree = 0;
  int32_t alphaMaskBytesUsed = 0;
  int32_t alphaMaskBytesFree = 0;
  int32_t archiveCacheEntries = 0;
  int32_t archiveCacheSize = 0;
  int32_t effectsUsed = 0;
  int32_t effectsFree = 0;

 private:
  std::vector<std::string> lines_;
};
