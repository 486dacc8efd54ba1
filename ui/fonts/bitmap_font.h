#pragma once
// BitmapFont: a font whose glyphs are rectangles of a prepared image,
// described by a bitmap font file: a Lua chunk with the globals
//   Offset     line spacing in pixels (default 0)
//   PreOffset  pixels added to the first line's y (default 0)
//   Img        the glyph image
//   AltImg     an alternative image of the same layout, switched to by "|"
//   Font       an array of glyph records {x, y, w, h, Offset, PreOffset,
//              Glyph or GlyphID, u1, v1, u2, v2}
// "Glyph" is a one-character string whose first byte is the code (bytes
// above 127 give codes 0xFF80 to 0xFFFF, so characters beyond ASCII are
// named with "GlyphID", their UTF-16 code). Layout and drawing are the font
// base's.

#include <memory>
#include <string>

#include "ui/fonts/font.h"

class Image;

class BitmapFont : public Font {
 public:
  explicit BitmapFont(std::string name);
  ~BitmapFont() override;

  // Loads the file named as the face; the other values are not used.
  bool Setup(const std::string& face, int32_t width, int32_t height, bool shadow, bool style,
             int32_t weight) override;
  void SetAltImage(const std::string& path) override;
  bool Load(const std::string&, int32_t, int32_t, int32_t, int32_t, bool) override { return true; }
  void DrawTextW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box, uint32_t flags,
                 uint32_t colour, bool unused = false) override;
  void ReleaseDeviceObjects() override;
  void Restore() override;
  void BindTexture(bool alternative) override;

  bool LoadFile(const std::string& path);

  const std::string& GetImagePath() const { return imagePath_; }
  const std::string& GetAltImagePath() const { return altImagePath_; }
  const std::string& GetFilePath() const { return filePath_; }
  Image* GetImage() const { return image_.get(); }
  Image* GetAltImage() const { return altImage_.get(); }

 private:
  std::string imagePath_;
  std::string altImagePath_;
  std::string filePath_;
  std::unique_ptr<Image> image_;
  std::unique_ptr<Image> altImage_;
};
