// fontgen FACE_FILE PIXEL_HEIGHT DATA_FOLDER NAME
//   renders the printable ASCII characters of an outline face into a bitmap
//   font of the game: DATA_FOLDER/fonts/NAME.png (cream letters with a dark
//   outline), NAME_alt.png (the same in gold, the alternative image) and
//   NAME.lua (the glyph records). Every glyph's quad spans the whole line
//   height, so the baseline sits at the same row in all of them; the quad
//   covers the glyph's ink and its advance, its pre-offset and offset put
//   the pen back on the face's advance.
// The sample game's title font is made with
//   fontgen /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf 28 data title
// and committed under data/fonts/; run the tool again only to change it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/font/library.h"
#include "tools/png_file.h"

namespace {

namespace pf = platform::font;

constexpr int32_t kAtlasWidth = 512;
constexpr int32_t kPadding = 2;        // between cells, so filtering never reads a neighbour
constexpr int32_t kStroke = 2 * 64;    // the outline's radius, 26.6
constexpr int32_t kLineSpacing = 2;
constexpr uint32_t kFill = 0xFFF4EAD2u;     // cream
constexpr uint32_t kAltFill = 0xFFF2C14Eu;  // the lamp's gold
constexpr uint32_t kOutline = 0xFF2A1E10u;

struct Glyph {
  uint32_t code = 0;
  pf::GlyphBitmap fill;
  pf::GlyphBitmap outline;
  int32_t advance = 0;
  // The quad: its left edge from the pen and its width, in pixels.
  int32_t pre = 0;
  int32_t width = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// Coverage c of colour over what lies beneath (straight alpha).
uint32_t Over(uint32_t below, uint32_t colour, uint8_t c) {
  const float a = static_cast<float>(c) / 255.0f;
  const float ba = static_cast<float>(below >> 24) / 255.0f;
  const float oa = a + ba * (1.0f - a);
  if (oa <= 0.0f) return 0;
  uint32_t out = static_cast<uint32_t>(oa * 255.0f + 0.5f) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const float s = static_cast<float>((colour >> shift) & 0xFF);
    const float d = static_cast<float>((below >> shift) & 0xFF);
    const float v = (s * a + d * ba * (1.0f - a)) / oa;
    out |= static_cast<uint32_t>(v + 0.5f) << shift;
  }
  return out;
}

void Paint(std::vector<uint32_t>& image, int32_t stride, const pf::GlyphBitmap& bitmap, int32_t x0, int32_t y0,
           uint32_t colour) {
  for (int32_t y = 0; y < bitmap.rows; ++y)
    for (int32_t x = 0; x < bitmap.width; ++x) {
      const uint8_t c = bitmap.At(x, y);
      if (!c) continue;
      uint32_t& p = image[static_cast<size_t>(y0 + y) * stride + (x0 + x)];
      p = Over(p, colour, c);
    }
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint32_t>& pixels, int32_t w, int32_t h) {
  return tools::WritePng(path, pixels, static_cast<uint32_t>(w), static_cast<uint32_t>(h));
}

std::string GlyphKey(uint32_t code) {
  // Quote and backslash would need escapes: those go by their number.
  if (code == '"' || code == '\\') return "GlyphID = " + std::to_string(code);
  return std::string("Glyph = \"") + static_cast<char>(code) + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: fontgen FACE_FILE PIXEL_HEIGHT DATA_FOLDER NAME\n");
    return 2;
  }
  const std::string faceFile = argv[1];
  const int32_t pixels = std::atoi(argv[2]);
  const std::filesystem::path folder = std::filesystem::path(argv[3]) / "fonts";
  const std::string name = argv[4];
  if (pixels <= 0) {
    std::fprintf(stderr, "fontgen: the pixel height must be above 0\n");
    return 2;
  }
  std::unique_ptr<pf::Library> library = pf::CreateFreetypeLibrary();
  std::unique_ptr<pf::Face> face = library ? library->OpenFace(faceFile, 0) : nullptr;
  if (!face) {
    std::fprintf(stderr, "fontgen: cannot open %s\n", faceFile.c_str());
    return 1;
  }
  face->SetPixelSizes(0, static_cast<uint32_t>(pixels));
  face->SelectCharmap(pf::Encoding::kUnicode);

  std::vector<Glyph> glyphs;
  for (uint32_t code = 32; code < 127; ++code) {
    // The vertical bar switches to the alternative image: it is never a glyph.
    if (code == '|') continue;
    Glyph g;
    g.code = code;
    if (face->LoadChar(code) != pf::kOk) continue;
    g.advance = face->SlotAdvance();
    face->RenderStroked(kStroke, g.outline);
    face->RenderGlyph(g.fill);
    const pf::GlyphBitmap& ink = g.outline.width > 0 ? g.outline : g.fill;
    const int32_t left = ink.width > 0 ? std::min(0, ink.left) : 0;
    const int32_t right = std::max(g.advance, ink.width > 0 ? ink.left + ink.width : 0);
    g.pre = left;
    g.width = right - left;
    glyphs.push_back(std::move(g));
  }

  // The line box: the highest and lowest ink of the characters, outline
  // included.
  int32_t ascent = 0;
  int32_t descent = 0;
  for (const Glyph& g : glyphs) {
    const pf::GlyphBitmap& ink = g.outline.width > 0 ? g.outline : g.fill;
    if (ink.rows == 0) continue;
    ascent = std::max(ascent, ink.top);
    descent = std::max(descent, ink.rows - ink.top);
  }
  const int32_t baseline = ascent;
  const int32_t lineHeight = ascent + descent;

  // Cells in rows, left to right.
  int32_t x = kPadding;
  int32_t y = kPadding;
  for (Glyph& g : glyphs) {
    if (x + g.width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += lineHeight + kPadding;
    }
    g.x = x;
    g.y = y;
    x += g.width + kPadding;
  }
  int32_t height = 1;
  while (height < y + lineHeight + kPadding) height *= 2;

  std::vector<uint32_t> image(static_cast<size_t>(kAtlasWidth) * height, 0);
  std::vector<uint32_t> alt(image.size(), 0);
  for (const Glyph& g : glyphs) {
    const int32_t penX = g.x - g.pre;
    for (auto* target : {&image, &alt}) {
      if (g.outline.width > 0)
        Paint(*target, kAtlasWidth, g.outline, penX + g.outline.left, g.y + baseline - g.outline.top, kOutline);
      if (g.fill.width > 0)
        Paint(*target, kAtlasWidth, g.fill, penX + g.fill.left, g.y + baseline - g.fill.top,
              target == &image ? kFill : kAltFill);
    }
  }

  std::filesystem::create_directories(folder);
  if (!WritePng(folder / (name + ".png"), image, kAtlasWidth, height) ||
      !WritePng(folder / (name + "_alt.png"), alt, kAtlasWidth, height)) {
    std::fprintf(stderr, "fontgen: cannot write the images into %s\n", folder.string().c_str());
    return 1;
  }
  std::ofstream lua(folder / (name + ".lua"));
  lua << "-- The bitmap font \"" << name << "\", made by the fontgen tool from "
      << std::filesystem::path(faceFile).filename().string() << " at " << pixels << " pixels.\n";
  lua << "Offset = " << kLineSpacing << "\nPreOffset = 0\n";
  lua << "Img = \"fonts/" << name << ".png\"\nAltImg = \"fonts/" << name << "_alt.png\"\n";
  lua << "Font = {\n";
  for (const Glyph& g : glyphs) {
    lua << "  { " << GlyphKey(g.code) << ", x = " << g.x << ", y = " << g.y << ", w = " << g.width
        << ", h = " << lineHeight << ", PreOffset = " << g.pre << ", Offset = " << (g.advance - g.width)
        << ", u1 = " << g.x << ", v1 = " << g.y << ", u2 = " << g.x + g.width << ", v2 = " << g.y + lineHeight
        << " },\n";
  }
  lua << "}\n";
  if (!lua) {
    std::fprintf(stderr, "fontgen: cannot write %s.lua\n", name.c_str());
    return 1;
  }
  std::printf("fontgen: %zu glyphs, %dx%d, line height %d\n", glyphs.size(), kAtlasWidth, height, lineHeight);
  return 0;
}
