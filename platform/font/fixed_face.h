#pragma once
// Faces of fixed, known metrics for tests: every glyph is a filled rectangle
// whose size, bearings and advance are given in pixels, whatever the pixel
// size, so that layout, atlas placement and rasterising give exact numbers.
// The face metrics (units per em, bounding box, descender), the charmaps,
// the characters each charmap holds and the failures are set per file.
//
// A FixedFaceLibrary opens the files registered in its FixedFaceFiles by
// path (disk) or by name (memory); anything else does not open.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/font/library.h"

namespace platform::font {

struct FixedGlyph {
  int32_t left = 1;
  int32_t top = 10;
  int32_t width = 8;
  int32_t rows = 10;
  int32_t advance = 10;
};

struct FixedFaceSpec {
  std::string familyName = "Fixed";
  int32_t numFaces = 1;
  int32_t unitsPerEm = 100;
  int32_t bboxYMin = -20;
  int32_t bboxYMax = 80;
  int32_t descender = -20;
  std::vector<Charmap> charmaps = {{Encoding::kUnicode, 3, 1}};
  // The characters a charmap holds, by charmap index; a charmap without an
  // entry holds every character except the missing ones.
  std::map<int32_t, std::set<uint32_t>> charmapCodes;
  std::set<uint32_t> missing;
  // Characters whose loading or rendering fails.
  std::set<uint32_t> failLoad;
  std::set<uint32_t> failRender;
  // Whether glyph 0 (the missing-glyph shape) loads.
  bool hasMissingGlyph = true;
  FixedGlyph glyph;                       // every character not listed
  std::map<uint32_t, FixedGlyph> glyphs;  // by character
  FixedGlyph missingGlyph{1, 10, 6, 10, 8};
};

// The files a FixedFaceLibrary opens, and what was asked of it.
struct FixedFaceFiles {
  void Add(const std::string& pathOrName, FixedFaceSpec spec) { files[pathOrName] = std::move(spec); }
  std::map<std::string, FixedFaceSpec> files;
  std::vector<std::string> tried;  // every open attempt, "path#index"
  int32_t sizesSet = 0;
};

class FixedFaceLibrary : public Library {
 public:
  explicit FixedFaceLibrary(std::shared_ptr<FixedFaceFiles> files) : files_(std::move(files)) {}
  std::unique_ptr<Face> OpenFace(const std::string& path, int32_t index) override;
  std::unique_ptr<Face> OpenMemoryFace(const std::string& name, std::shared_ptr<const std::string> bytes,
                                       int32_t index) override;

 private:
  std::shared_ptr<FixedFaceFiles> files_;
};

}  // namespace platform::font
