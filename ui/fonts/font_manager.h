#pragma once
// FontManager: the one registry of fonts by name (without regard to case).
// It knows the default font, creates outline fonts through the renderer and
// bitmap fonts on request, passes device loss and restore on to every font,
// and keeps the queue of formatted debug texts drawn once a frame. It is
// also the font manager the shell talks to (shell::FontService), once the
// font services are installed (InstallFontServices).

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "app/console_fonts.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "ui/fonts/font.h"

class BitmapFont;

class FontManager : public num::NamedSet<Font*>, public shell::FontService {
 public:
  static constexpr size_t kFormatBuffer = 4096;
  static constexpr uint32_t kWhite = 0xFFFFFFFFu;

  struct DebugText {
    std::string text;
    Font* font = nullptr;  // null: the default font when drawn
    math::Vec2 position;
    uint32_t colour = kWhite;
  };

  static FontManager& Instance();

  // Makes the game's loose font files known (Linux fonts need no
  // registering: each is logged) and, with a face, creates the default font
  // "Default" of that face and size. Always true.
  bool RegisterFontFiles(const std::string& face, int32_t width, int32_t height);
  // Clears the default font, releases and deletes every font. Always true.
  bool UnregisterFontFiles();
  // Null for an empty name or face; the font of that name when there is
  // one; otherwise a new renderer font, set up, loaded and added (also when
  // its face cannot be loaded: it then draws nothing).
  Font* GetOrCreateFont(const std::string& name, const std::string& face, int32_t width, int32_t height,
                        int32_t weight, bool shadow, int32_t charset) override;
  // The font of that name (of whatever kind), or a new bitmap font loaded
  // from the file and added (also when the file fails).
  Font* CreateBitmapFont(const std::string& name, const std::string& file);
  // Releases and deletes the font of that name.
  void RemoveFont(const std::string& name);
  void ReleaseAllFonts();
  void ReleaseDeviceObjects();
  // Every font rebuilds its device objects; nothing while there is no
  // default font.
  void RestoreDeviceObjects();

  // The font of that name, without regard to case; null when absent.
  Font* Find(const std::string& name) override { return NamedSet::Find(name); }
  Font* GetDefault() override { return defaultFont_; }
  void SetDefaultFont(Font* font) { defaultFont_ = font; }
  // The interface's language, as the UI manager sets it: an outline font's
  // fallback face depends on it.
  void SetInterfaceLanguage(const std::string& language) { interfaceLanguage_ = language; }
  const std::string& GetInterfaceLanguage() const { return interfaceLanguage_; }
  // The font of that name, else the default font.
  Font* FindOrDefault(const std::string& name) const;
  // Counts the deletions of fonts: whoever keeps a font asks for it again
  // by name once the count has moved.
  uint32_t GetGeneration() const { return generation_; }

  // Debug texts, queued and drawn by RenderDebugText; printf formats, cut to
  // 4095 characters. The Ex forms centre the text on the position.
  static void Printf(const math::Vec2& position, const char* format, ...) __attribute__((format(printf, 2, 3)));
  static void PrintfColor(const math::Vec2& position, uint32_t colour, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  static void PrintfFont(Font* font, const math::Vec2& position, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  static void PrintfEx(const math::Vec2& position, const char* format, ...) __attribute__((format(printf, 2, 3)));
  static void PrintfExFont(Font* font, const math::Vec2& position, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  // Draws and empties the queue.
  void RenderDebugText();
  const std::vector<DebugText>& GetDebugTexts() const { return debugTexts_; }
  // Drops the queued texts without drawing them.
  void ClearDebugTexts() { debugTexts_.clear(); }
  uint32_t GetDebugTextColour() const { return debugColour_; }
  void SetDebugTextColour(uint32_t colour) { debugColour_ = colour; }

  // --- The rest of the shell's font manager ----------------------------------
  void SetDefault(shell::FontRef* font) override { defaultFont_ = static_cast<Font*>(font); }
  void QueueText(shell::FontRef* font, const math::Vec2& position, uint32_t colour,
                 const std::string& text) override;
  void RenderQueuedText() override { RenderDebugText(); }
  void DeleteFont(const std::string& name) override { RemoveFont(name); }
  Font* GetOrCreateBitmapFont(const std::string& name, const std::string& file) override {
    return CreateBitmapFont(name, file);
  }
  void ReloadAllFonts() override;

 private:
  FontManager();
  ~FontManager() override;
  // The list of "fonts/*.ttf" then "fonts/*.otf".
  static std::vector<std::string> ListFontFiles();
  void Queue(Font* font, const math::Vec2& position, uint32_t colour, const char* format, va_list args,
             bool centred);

  // Queued texts of a font that goes are drawn with the default font.
  void ForgetQueuedFont(const Font* font);

  Font* defaultFont_ = nullptr;
  uint32_t generation_ = 0;
  uint32_t debugColour_ = kWhite;
  std::vector<DebugText> debugTexts_;
  std::string interfaceLanguage_ = "English";
};

// Plugs the fonts into the layers below them: the font manager becomes the
// shell's, and the renderer makes its outline fonts as DX9FreetypeFont.
void InstallFontServices();
void UninstallFontServices();
