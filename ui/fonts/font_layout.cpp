// The text pipeline of the font base: breaking a text into lines, measuring
// a line, the palette codes, placing and drawing the lines.

#include <algorithm>
#include <cmath>

#include "core/line_rules.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_animation.h"

namespace {

// A pen exactly on a stop moves to the following one: with stops 32 apart, 31 goes to 32 and 32
// goes to 64.
float NextTabStop(float pen) {
  return (std::floor(pen / static_cast<float>(Font::kTabStop)) + 1.0f) * static_cast<float>(Font::kTabStop);
}

int32_t Advance(const FontGlyph* g) { return g ? g->offset + g->width : 0; }

}  // namespace

// Needs room for one glyph pointer per character and for kMaxLines lines. An empty text returns
// before anything is written, so the counts keep the values the caller gave them.
void Font::Layout(Font* font, std::u16string_view text, int32_t maxWidth, int32_t /*maxHeight*/, FontGlyph** glyphs,
                  FontLine* lines, int32_t* lineCount, int32_t* glyphCount) {
  const int32_t n = static_cast<int32_t>(text.size());
  if (n == 0) return;
  for (int32_t i = 0; i < n; ++i) glyphs[i] = font->GetGlyph(text[i]);
  // An outline font rasterises what it just assigned before metrics are read.
  font->UpdateGlyphs(1);

  const float scale = font->scale_ > 0.0f ? font->scale_ : 1.0f;
  // Glyph metrics are unscaled, so the box is brought to their size instead: 100 pixels at scale
  // 1.5 become 67.
  const float wmax = std::ceil(static_cast<float>(maxWidth) / scale);
  const FontGlyph* space = font->GetGlyph(32);

  lines[0] = FontLine();
  float pen = 0.0f;
  int32_t count = 1;
  int32_t palette = -1;
  // While lastBreak equals lineStart, the line has no space to break at.
  int32_t lastBreak = 0;
  int32_t lineStart = 0;

  // Opens the next line at start; false (and the layout ended) at the limit.
  auto openLine = [&](int32_t start) {
    ++count;
    lines[count - 1] = FontLine();
    lines[count - 1].first = start;
    lines[count - 1].end = start;
    // The line that reaches the limit stays empty, and the text from its start on is not laid out.
    if (count >= kMaxLines) {
      *lineCount = kMaxLines;
      *glyphCount = n;
      return false;
    }
    return true;
  };

  for (int32_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (IsControlChar(c)) {
      switch (c) {
        case kLineFeed:
          lines[count - 1].end = i;
          // A line ended by a line feed takes its width from the running pen; MeasureLine is not
          // called for it.
          lines[count - 1].width = pen;
          if (!openLine(i + 1)) return;
          pen = 0.0f;
          lastBreak = lineStart = i + 1;
          break;
        case kTab: pen = NextTabStop(pen); break;
        case kPalette: {
          int32_t index = palette;
          int32_t consumed = 0;
          ParseColorCode(font, glyphs, i, n, palette, &index, &consumed);
          palette = index;
          // Steps over the digits so that they add no width; the loop's own increment passes the
          // code character.
          i += consumed;
          break;
        }
        case kNoBreakSpace: pen += space ? static_cast<float>(space->width) : 0.0f; break;
        default: break;
      }
      continue;
    }
    const FontGlyph* g = glyphs[i];
    if (!g) continue;
    // Noted before the width test, so a space that itself overflows becomes the break.
    if (c == 32) lastBreak = i;
    const float w = static_cast<float>(g->width);
    const float a = static_cast<float>(g->width + g->offset);
    if (w > wmax && i > 0) {
      // One glyph wider than the box: the text cannot be laid out.
      lines[count - 1].width = 0.0f;
      lines[count - 1].end = 0;
      *lineCount = 0;
      *glyphCount = 0;
      return;
    }
    if (i == 0 || pen + a <= wmax) {
      pen += a;
      continue;
    }
    // The line is full: break at the last space, or before the last glyph
    // that still fitted when the line has none.
    const bool forced = lastBreak == lineStart;
    // If character 5 overflows a line that began at 0 without a space, the line keeps 0 to 3 and
    // character 4 opens the next one.
    int32_t brk = forced ? i - 1 : lastBreak;
    // A box that holds a single glyph still takes one glyph a line.
    if (forced && brk <= lineStart) brk = i;
    // The language rules may move the break, so the steps below use the position returned here.
    brk = lang::Rules::Instance().FindBreak(text, lineStart, brk);
    FontLine& line = lines[count - 1];
    line.end = brk;
    // The pen has already counted glyphs past the break, so the width is measured again up to the
    // final end.
    MeasureLine(font, text, glyphs, line);
    // The space the line broke at belongs to neither line.
    const int32_t next = (!forced && brk < n && text[brk] == 32) ? brk + 1 : brk;
    if (!openLine(next)) return;
    lastBreak = lineStart = next;
    // The loop's increment steps past the character at next, so its advance is counted here.
    pen = (next < n && !IsControlChar(text[next])) ? static_cast<float>(Advance(glyphs[next])) : 0.0f;
    i = next;
  }
  lines[count - 1].end = n;
  MeasureLine(font, text, glyphs, lines[count - 1]);
  *lineCount = count;
  *glyphCount = n;
}

void Font::MeasureLine(Font* font, std::u16string_view text, FontGlyph** glyphs, FontLine& line) {
  const FontGlyph* space = font->GetGlyph(32);
  float width = 0.0f;
  for (int32_t i = line.first; i < line.end; ++i) {
    const char16_t c = text[i];
    if (IsControlChar(c)) {
      if (c == kTab) {
        // Stops are counted from the start of the line, matching RenderLines, which subtracts the
        // line's x before it looks for the stop.
        width = NextTabStop(width);
      } else if (c == kPalette) {
        int32_t index = -1;
        int32_t consumed = 0;
        // Only consumed matters here: it keeps the digits out of the width.
        ParseColorCode(font, glyphs, i, static_cast<int32_t>(text.size()), -1, &index, &consumed);
        i += consumed;
      } else if (c == kNoBreakSpace) {
        width += space ? static_cast<float>(space->width) : 0.0f;
      }
      continue;
    }
    const FontGlyph* g = glyphs[i];
    if (!g) continue;
    if (i == 0 && g->preOffset < 0) width += static_cast<float>(g->offset + g->width + g->preOffset);
    else if (i == line.end - 1) width += static_cast<float>(g->preOffset + g->width);
    else width += static_cast<float>(g->offset + g->width);
  }
  line.width = width;
}

// Reads three decimal digits as a one-based palette number: "012" gives index 11, and "000" is
// refused. While a palette colour is active, the next code closes it instead, giving index -1 and
// consuming nothing. The digits are read from the glyphs, so one without a glyph makes the code
// fail.
bool Font::ParseColorCode(Font* font, FontGlyph** glyphs, int32_t position, int32_t end, int32_t current,
                          int32_t* newIndex, int32_t* consumed) {
  *consumed = 0;
  if (current >= 0) {
    *newIndex = -1;
    return true;
  }
  int32_t value = 0;
  for (int32_t k = 1; k <= 3; ++k) {
    // A code cut off by the end reports the whole remainder as consumed, which ends the loops of
    // Layout and MeasureLine, as they add it whatever the result.
    if (position + k >= end) {
      *consumed = end - position;
      *newIndex = 0;
      return false;
    }
    const FontGlyph* g = glyphs[position + k];
    if (!g || g->code < u'0' || g->code > u'9') {
      *newIndex = 0;
      return false;
    }
    value = value * 10 + (g->code - u'0');
  }
  *consumed = 3;
  *newIndex = value - 1;
  if (*newIndex >= 0 && *newIndex < static_cast<int32_t>(font->highlights_.size())) return true;
  *newIndex = 0;
  return false;
}

// Position and box are fractions of the screen. With draw false, the line positions and the bounds
// are still worked out but no quad is built. Both stay unscaled, because scale and rotation are
// applied in FlushQuads.
void Font::RenderLines(const math::Vec2& position, const math::Vec2& box, uint32_t colour, FontLine* lines,
                       FontGlyph** glyphs, int32_t lineCount, int32_t /*glyphCount*/, uint32_t flags, bool draw) {
  if (lineCount <= 0) {
    boundsLeft_ = boundsTop_ = boundsRight_ = boundsBottom_ = 0.0f;
    return;
  }
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width);
  const float h = static_cast<float>(m.height);
  const float offsetX = static_cast<float>(m.offsetX);
  const float offsetY = static_cast<float>(m.offsetY);
  const float scale = scale_ > 0.0f ? scale_ : 1.0f;

  ScreenVertex* vertices = Graphics::GetScratchVertices();
  int32_t count = 0;
  const FontGlyph* space = GetGlyph(32);
  const uint32_t highlightColour = MultiplyColors(colour, highlightColour_);
  uint32_t current = ScaleColor(multipliers_, colour);
  // The colour, palette, highlight and texture states are set up once, before the lines, so a code
  // stays in force across line breaks until another changes it.
  int32_t palette = -1;
  bool alternative = false;
  bool highlight = false;

  // Dividing by the scale aligns the unscaled lines in a box that FlushQuads enlarges again: 400
  // pixels at scale 2 are treated as 200.
  const float boxWidth = box.x * w / scale;
  const float boxHeight = box.y * h / scale;
  const float lineHeight = static_cast<float>(height_ + lineSpacing_);
  const float x0 = position.x * w;
  float y0 = position.y * h;
  // Taken before alignment moves the text, so scaling holds the corner of the box fixed and not
  // that of the text.
  drawOrigin_ = {x0, y0};
  // Reversed extremes let the first glyph set every edge; if none is placed, the bounds are zeroed
  // after the loop.
  boundsLeft_ = boundsTop_ = 1000000.0f;
  boundsRight_ = boundsBottom_ = -1000000.0f;

  // For a box 100 high and three lines of 20, middle moves the text down by 20 and bottom by 40.
  // Middle wins if both flags are set.
  if (flags & kMiddle) y0 += (boxHeight - static_cast<float>(lineCount) * lineHeight) * 0.5f;
  else if (flags & kBottom) y0 += boxHeight - static_cast<float>(lineCount) * lineHeight;
  y0 += static_cast<float>(linePreOffset_);

  int32_t placed = 0;
  for (int32_t k = 0; k < lineCount; ++k) {
    FontLine& line = lines[k];
    float y = y0 + static_cast<float>(k) * lineHeight;
    float x = x0;
    if (flags & kCentre) x += (boxWidth - line.width) * 0.5f;
    else if (flags & kRight) x += boxWidth - line.width;
    line.x = x;
    line.y = y;
    // Rounds up only from three quarters: 10.7 becomes 10 and 10.8 becomes 11. The line keeps the
    // unsnapped y stored above.
    if (snap_) y = std::floor(y + 0.25f);
    float pen = x;
    for (int32_t i = line.first; i < line.end; ++i) {
      const FontGlyph* g = glyphs[i];
      if (!g) continue;
      if (IsControlChar(g->code)) {
        switch (g->code) {
          case kTab: pen = x + NextTabStop(pen - x); break;
          case kAltImage:
            if (draw) {
              // The quads gathered so far belong to the current texture, so they must go out
              // before the switch.
              if (count > 0) FlushQuads(vertices, count, alternative);
              count = 0;
              alternative = !alternative;
            }
            break;
          case kHighlight:
            highlight = !highlight;
            current = ScaleColor(multipliers_, highlight ? highlightColour : colour);
            break;
          case kPalette: {
            int32_t index = palette;
            int32_t consumed = 0;
            // A code that fails to parse changes neither colour nor position, so the characters
            // after it are drawn as ordinary text.
            if (ParseColorCode(this, glyphs, i, line.end, palette, &index, &consumed)) {
              i += consumed;
              palette = index;
              const uint32_t c = index >= 0 ? highlights_[static_cast<size_t>(index)] : colour;
              // Takes red, green and blue from the palette but alpha from the text colour, so
              // faded text stays faded: 0xFF00FF00 in a text of 0x80FFFFFF gives 0x8000FF00 before
              // the multipliers.
              current = ScaleColor(multipliers_, (c & 0x00FFFFFFu) | (colour & 0xFF000000u));
            }
            break;
          }
          case kNoBreakSpace: pen += space ? static_cast<float>(space->width) : 0.0f; break;
          default: break;
        }
        continue;
      }
      float gx = pen + static_cast<float>(g->preOffset);
      if (snap_) gx = std::floor(gx + 0.25f);
      if (draw) {
        // The screen offset goes into the vertices only, not into the pen or the bounds, which is
        // why FlushQuads takes it off before transforming.
        const float left = gx - 0.5f + offsetX;
        const float top = y - 0.5f + offsetY;
        const float right = left + static_cast<float>(g->width);
        const float bottom = top + static_cast<float>(g->height);
        const float u0 = g->u;
        const float v0 = g->v;
        const float u1 = g->u + static_cast<float>(g->width) / static_cast<float>(textureWidth_);
        const float v1 = g->v + static_cast<float>(g->height) / static_cast<float>(textureHeight_);
        ScreenVertex* v = vertices + count;
        v[0] = {left, bottom, 0.0f, 1.0f, current, u0, v1};
        v[1] = {left, top, 0.0f, 1.0f, current, u0, v0};
        v[2] = {right, bottom, 0.0f, 1.0f, current, u1, v1};
        v[3] = {right, top, 0.0f, 1.0f, current, u1, v0};
        // Corners 2 and 1 are repeated to complete the second triangle, 3-2-1, which winds the
        // same way as 0-1-2.
        v[4] = v[2];
        v[5] = v[1];
        count += 6;
        // Runs after count has moved on, because the effect finds its quad as the six vertices
        // before count.
        if (glyphEffect_) glyphEffect_->ApplyGlyph(this, g, lines, k, i, vertices, count);
        // Sends the batch out before another quad could run past the end of the scratch buffer.
        if (count + 6 >= Graphics::kScratchVertexCount) {
          FlushQuads(vertices, count, alternative);
          count = 0;
        }
      }
      // A negative offset would cut the last glyph of a line short in the bounds: width 10 with
      // offset -2 counts as 10 here and as 8 elsewhere.
      const float advance = (i == line.end - 1 && g->offset < 0) ? static_cast<float>(g->width)
                                                                  : static_cast<float>(g->offset + g->width);
      boundsLeft_ = std::min(boundsLeft_, gx);
      boundsTop_ = std::min(boundsTop_, y);
      boundsRight_ = std::max(boundsRight_, gx + advance);
      boundsBottom_ = std::max(boundsBottom_, y + static_cast<float>(g->height));
      pen += advance;
      ++placed;
    }
  }
  if (draw && count > 0) FlushQuads(vertices, count, alternative);
  if (placed == 0) boundsLeft_ = boundsTop_ = boundsRight_ = boundsBottom_ = 0.0f;

  if (draw && underline_) {
    Graphics* g = Graphics::Instance();
    if (!g) return;
    // Reuses the scratch buffer from its start, which works only because the glyph quads have been
    // flushed. Each line gets a bar one pixel high, three quarters of the font height down.
    for (int32_t k = 0; k < lineCount; ++k) {
      const FontLine& line = lines[k];
      BuildScreenQuad({line.x * m.inverseWidth, (line.y + static_cast<float>(height_) * 0.75f) * m.inverseHeight},
                      {line.width * m.inverseWidth, m.inverseHeight}, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFF000000u,
                      vertices + 6 * k);
    }
    g->SetTexture(0, nullptr);
    g->DrawArray(vertices, 6 * lineCount, Graphics::kTriangleList);
  }
}

// The batch effect runs before the transform and so sees unscaled vertices that match the bounds
// passed with them. The transform then overwrites the vertices in place, just before they are
// drawn.
void Font::FlushQuads(ScreenVertex* vertices, int32_t count, bool alternative) {
  Graphics* g = Graphics::Instance();
  // Text drawn into a widget's cache leaves the cache's alpha alone.
  const bool maskAlpha = g && Graphics::IsRenderingToTexture();
  if (maskAlpha) g->SetRenderStateKind(Graphics::kColourWrite, 7);
  BindTexture(alternative);
  if (glyphEffect_)
    glyphEffect_->ApplyBatch(this, {boundsLeft_, boundsTop_}, {boundsRight_, boundsBottom_}, vertices, count);
  const bool scaled = scale_ < 0.99999f || scale_ > 1.00001f;
  const bool rotated = rotation_ < -0.00001f || rotation_ > 0.00001f;
  if (scaled || rotated) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    const float offsetX = static_cast<float>(m.offsetX);
    const float offsetY = static_cast<float>(m.offsetY);
    const math::Vec2 o = drawOrigin_;
    const math::Vec2 centre((boundsLeft_ + boundsRight_) * 0.5f, (boundsTop_ + boundsBottom_) * 0.5f);
    // The text's centre after scaling, since the vertices are scaled before they are turned:
    // origin 100, centre 150 and scale 2 give 200.
    const math::Vec2 c = o - (o - centre) * scale_;
    // Converts degrees to radians and reverses the direction. With y growing downwards, a positive
    // rotation_ turns the text anticlockwise on the screen.
    const float radians = (360.0f - rotation_) * 0.01745f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    for (int32_t i = 0; i < count; ++i) {
      float x = vertices[i].x - offsetX;
      float y = vertices[i].y - offsetY;
      if (scaled) {
        x = o.x + (x - o.x) * scale_;
        y = o.y + (y - o.y) * scale_;
      }
      if (rotated) {
        const float dx = x - c.x;
        const float dy = y - c.y;
        x = c.x + cs * dx - sn * dy;
        y = c.y + sn * dx + cs * dy;
      }
      vertices[i].x = x + offsetX;
      vertices[i].y = y + offsetY;
    }
  }
  if (g) g->DrawArray(vertices, count, Graphics::kTriangleList);
  // Restores the write mask only if it was narrowed above, so that later draws write alpha again.
  if (maskAlpha) g->SetRenderStateKind(Graphics::kColourWrite, 255);
}
