#pragma once
// Minimal stand-in of the font manager: the registry of fonts by name with
// its default font and its queue of debug texts. No font is made yet (the
// renderer's fonts come with the UI toolkit), so the queue is emptied each
// frame without drawing. The UI toolkit replaces the bodies.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

class FontManager {
 public:
  static FontManager& Instance();

  // Makes the font files of the data folder known; always true.
  bool RegisterFontFiles(const std::string& face, int width, int height);
  // Clears the default font, deletes every font and withdraws the font
  // files; always true.
  bool UnregisterFontFiles();
  // Queues a debug text in a colour (0xAARRGGBB) at a screen position, for
  // the end of the frame.
  void PrintfColor(const math::Vec2& position, uint32_t colour, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // Draws and empties the queue of debug texts.
  void RenderDebugText();

  void ReleaseDeviceObjects() {}
  void RestoreDeviceObjects() {}

  bool AreFontFilesRegistered() const { return registered_; }

 private:
  FontManager() = default;
  struct DebugText {
    math::Vec2 position;
    uint32_t colour = 0;
    std::string text;
  };
  bool registered_ = false;
  std::vector<DebugText> queued_;
};
