/*
 * Answers as a font face from a table of given numbers. The library looks a path or name up among
 * the registered files and builds a face that has its own copy of the spec but shares the record
 * of calls with the library. Loading stores a rectangle and its character as the current glyph;
 * the advance and both kinds of rendering then work from that, so a load has to come first.
 */
#include "platform/font/fixed_face.h"

namespace platform::font {

namespace {

constexpr int32_t kErrFailed = 1;

class FixedFace : public Face {
 public:
  FixedFace(std::shared_ptr<FixedFaceFiles> files, const FixedFaceSpec& spec)
      : files_(std::move(files)), spec_(spec), current_(spec.charmaps.empty() ? -1 : 0) {}

  int32_t NumFaces() const override { return spec_.numFaces; }
  std::string FamilyName() const override { return spec_.familyName; }
  int32_t UnitsPerEm() const override { return spec_.unitsPerEm; }
  int32_t BBoxYMin() const override { return spec_.bboxYMin; }
  int32_t BBoxYMax() const override { return spec_.bboxYMax; }
  int32_t Descender() const override { return spec_.descender; }
  int32_t CharmapCount() const override { return static_cast<int32_t>(spec_.charmaps.size()); }
  Charmap CharmapAt(int32_t index) const override {
    return index >= 0 && index < CharmapCount() ? spec_.charmaps[static_cast<size_t>(index)] : Charmap{};
  }
  int32_t CurrentCharmap() const override { return current_; }
  int32_t SelectCharmap(Encoding encoding) override {
    for (int32_t i = 0; i < CharmapCount(); ++i)
      if (spec_.charmaps[static_cast<size_t>(i)].encoding == encoding) {
        current_ = i;
        return kOk;
      }
    return kErrFailed;
  }
  int32_t SetCharmap(int32_t index) override {
    if (index < 0 || index >= CharmapCount()) return kErrFailed;
    current_ = index;
    return kOk;
  }
  int32_t SetPixelSizes(uint32_t, uint32_t) override {
    ++files_->sizesSet;
    return kOk;
  }
  uint32_t CharIndex(uint32_t code) override {
    if (current_ < 0) return 0;
    const auto held = spec_.charmapCodes.find(current_);
    const bool has = held != spec_.charmapCodes.end() ? held->second.count(code) != 0 : spec_.missing.count(code) == 0;
    // A glyph index is the character plus one, which leaves 0 free to mean missing: 'A' (65) gives
    // 66, and LoadGlyph takes the one off again.
    return has ? code + 1 : 0;
  }
  int32_t LoadGlyph(uint32_t index) override {
    if (index == 0) {
      if (!spec_.hasMissingGlyph) return kErrFailed;
      loaded_ = spec_.missingGlyph;
      // No character stands behind this shape, so a marker value replaces the last one loaded;
      // otherwise that character's failRender entry would still apply.
      loadedCode_ = ~0u;
      return kOk;
    }
    const uint32_t code = index - 1;
    // Returning here leaves the previously loaded glyph current.
    if (spec_.failLoad.count(code)) return kErrFailed;
    const auto own = spec_.glyphs.find(code);
    loaded_ = own != spec_.glyphs.end() ? own->second : spec_.glyph;
    loadedCode_ = code;
    return kOk;
  }
  int32_t LoadChar(uint32_t code) override { return LoadGlyph(CharIndex(code)); }
  int32_t SlotAdvance() const override { return loaded_.advance; }
  bool RenderGlyph(GlyphBitmap& out) override { return Render(0, out); }
  bool RenderStroked(int32_t radius26_6, GlyphBitmap& out) override {
    // Rounds 26.6 up to whole pixels: a radius of 64 gives 1 and 65 gives 2. Zero or less adds no
    // border.
    const int32_t r = radius26_6 > 0 ? (radius26_6 + 63) / 64 : 0;
    return Render(r, out);
  }

 private:
  // The glyph's rectangle grown by r pixels on every side, all covered.
  bool Render(int32_t r, GlyphBitmap& out) {
    if (spec_.failRender.count(loadedCode_)) return false;
    out.left = loaded_.left - r;
    out.top = loaded_.top + r;
    // A zero width or height stays zero however wide the stroke. With r = 2, a width of 8 becomes
    // 12 and a left of 1 becomes -1.
    out.width = loaded_.width > 0 ? loaded_.width + 2 * r : 0;
    out.rows = loaded_.rows > 0 ? loaded_.rows + 2 * r : 0;
    out.advance = loaded_.advance;
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 255);
    return true;
  }

  std::shared_ptr<FixedFaceFiles> files_;
  FixedFaceSpec spec_;
  // Index into spec_.charmaps, or -1 when the spec lists none; CharIndex then finds no character.
  int32_t current_;
  FixedGlyph loaded_;
  uint32_t loadedCode_ = ~0u;
};

}  // namespace

std::unique_ptr<Face> FixedFaceLibrary::OpenFace(const std::string& path, int32_t index) {
  // Recorded before the lookup, so that failed attempts are listed too.
  files_->tried.push_back(path + "#" + std::to_string(index));
  const auto it = files_->files.find(path);
  if (it == files_->files.end() || index < 0 || index >= it->second.numFaces) return nullptr;
  return std::make_unique<FixedFace>(files_, it->second);
}

std::unique_ptr<Face> FixedFaceLibrary::OpenMemoryFace(const std::string& name,
                                                       std::shared_ptr<const std::string> /*bytes*/,
                                                       int32_t index) {
  // The bytes are ignored: the name alone picks the spec, and the attempt is recorded just as for
  // a path.
  return OpenFace(name, index);
}

}  // namespace platform::font
