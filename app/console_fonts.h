#pragma once
// What the console, the debug menu, the automatic reload and the font loader
// ask of the UI toolkit's font manager. The font manager stands above the
// shell, so it installs its side here when it starts (shell::SetFontService);
// until then there are no fonts: nothing is drawn, nothing is created, and
// every question gets the empty answer.

#include <cstdint>
#include <string>

#include "core/vec.h"

namespace shell {

// One font of the font manager.
class FontRef {
 public:
  virtual ~FontRef() = default;

  // Drawing -----------------------------------------------------------------
  // Width and height of the text in screen fractions.
  virtual math::Vec2 Measure(const std::string& text) = 0;
  virtual float GetLineHeight() = 0;
  // Draws at once, at a position in screen fractions; flags 0 is plain text.
  virtual void Draw(const std::string& text, const math::Vec2& position, float scale, uint32_t colour,
                    uint32_t flags) = 0;

  // Settings the font loader writes ------------------------------------------
  // Sets a FreeType font up again with these values (a bitmap font ignores it).
  virtual void SetUp(const std::string& /*file*/, int32_t /*width*/, int32_t /*height*/, int32_t /*weight*/,
                     int32_t /*charSet*/, bool /*dropShadow*/) {}
  virtual void SetLineSpacing(int32_t /*lineSpace*/) {}
  virtual void SetBorder(bool /*on*/) {}
  virtual void SetColour(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
  virtual void SetLinePreOffset(int32_t /*offset*/) {}
  virtual void SetHighlightColour(uint32_t /*argb*/) {}
  virtual void AddHighlightColour(uint32_t /*argb*/) {}
};

// The font manager.
class FontService {
 public:
  virtual ~FontService() = default;

  // The font of that name (without regard to case), or null.
  virtual FontRef* Find(const std::string& /*name*/) { return nullptr; }
  // The default font, or null while none is set.
  virtual FontRef* GetDefault() { return nullptr; }
  // Makes the font the default; null clears it.
  virtual void SetDefault(FontRef* /*font*/) {}

  // Queues a text drawn later in the frame with the font (the default font
  // when null) and the colour, verbatim (no format characters are read).
  virtual void QueueText(FontRef* /*font*/, const math::Vec2& /*position*/, uint32_t /*colour*/,
                         const std::string& /*text*/) {}
  // Draws every queued text and empties the queue.
  virtual void RenderQueuedText() {}

  // The font loader's operations ---------------------------------------------
  // Releases and removes the font of that name; nothing when there is none.
  virtual void DeleteFont(const std::string& /*name*/) {}
  // The font of that name, or a new FreeType font set up and loaded with these
  // values and added under the name; null when it cannot be made.
  virtual FontRef* GetOrCreateFont(const std::string& /*name*/, const std::string& /*file*/, int32_t /*width*/,
                                   int32_t /*height*/, int32_t /*weight*/, bool /*dropShadow*/,
                                   int32_t /*charSet*/) {
    return nullptr;
  }
  // The font of that name, or a new bitmap font loaded from the file.
  virtual FontRef* GetOrCreateBitmapFont(const std::string& /*name*/, const std::string& /*file*/) {
    return nullptr;
  }
  // Every font loads itself again from its own face, size and style.
  virtual void ReloadAllFonts() {}
};

// The installed font manager, or the one without fonts. The installer keeps
// the object alive while it is installed; null goes back to no fonts.
FontService& GetFontService();
void SetFontService(FontService* service);

}  // namespace shell
