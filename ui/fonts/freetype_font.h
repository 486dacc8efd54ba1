#pragma once
// FreetypeFont: the outline font. Its glyphs are rasterised on demand from
// TrueType or OpenType faces into square cells of one atlas texture, cells
// recycled least recently used when the atlas is full. The face is found by
// name in the game's "fonts" folder (through the file system) and then in
// the system font folder (the DejaVu faces unless the "SystemFontFolder"
// setting names another); the other faces of a collection file and one
// fallback face serve characters the main face lacks. It can draw a
// one-pixel outline round every glyph, and selects a code-page charmap for
// East Asian languages.
//
// The texture side (create, lock, upload a glyph, unlock, bind) belongs to
// the renderer's subclass (DX9FreetypeFont); the faces come from the
// platform's font library, FreeType unless a test installs another.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/fonts/font.h"

namespace platform::font {
class Face;
class Library;
}  // namespace platform::font

class FreetypeFont : public Font {
 public:
  using LibraryFactory = std::function<std::unique_ptr<platform::font::Library>()>;

  static constexpr const char* kDefaultSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
  // The Chinese fallback faces: the package fonts-wqy-microhei, which the
  // game installs, else fonts-noto-cjk when a player has that.
  static constexpr const char* kChineseFallbackFaces[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
  static constexpr int32_t kMinCells = 160;
  static constexpr int32_t kMaxAtlasSide = 2048;
  static constexpr int32_t kStrokeRadius = 64;  // one pixel in 26.6 units

  explicit FreetypeFont(std::string name);
  ~FreetypeFont() override;

  bool Load(const std::string& face, int32_t width, int32_t height, int32_t weight, int32_t charset,
            bool shadow) override;
  void DrawTextW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box, uint32_t flags,
                 uint32_t colour, bool unused = false) override;
  void ReleaseDeviceObjects() override { ReleaseAtlasTexture(); }
  void Restore() override;
  void Release() override { ReleaseFaces(); }
  void UpdateGlyphs(int32_t unused) override;
  FontGlyph* GetGlyph(char16_t code) override;

  // The texture side.
  virtual bool CreateAtlasTexture() = 0;
  virtual void ReleaseAtlasTexture() = 0;
  virtual bool LockAtlas() = 0;
  virtual void UnlockAtlas() = 0;
  // Clears the cell and writes the canvas (16-bit texels: coverage in the
  // high byte, brightness in the low byte) with its origin on the cell's
  // baseline.
  virtual bool UploadGlyph(const FontGlyph& cell, const uint16_t* canvas, int32_t width, int32_t height,
                           int32_t originX, int32_t originTop) = 0;

  // Closes the faces, deletes the free cells and drops the texture.
  void ReleaseFaces();
  bool FindFaceFile(const std::string& name);
  void LoadFallbackFaces(int32_t width, int32_t height);
  bool InitLibrary(const std::string& name);
  void SelectCharmap(int32_t charset, platform::font::Face& face);
  // The largest cell size and baseline of all loaded faces.
  int32_t GetCellSize() const;
  int32_t GetMaxBaseline() const;
  FontGlyph* AllocGlyphCell(char16_t code);
  bool LoadGlyphAnyCharmap(platform::font::Face& face, char16_t code);

  int32_t GetBaseline() const { return baseline_; }
  int32_t GetPendingCount() const { return pendingCount_; }
  int32_t GetFreeCellCount() const { return static_cast<int32_t>(freeCells_.size()); }
  const std::string& GetFaceFile() const { return faceFile_; }
  bool HasFace() const { return mainFace_ != nullptr; }
  int32_t GetExtraFaceCount() const { return static_cast<int32_t>(extraFaces_.size()); }
  platform::font::Face* GetMainFace() const { return mainFace_.get(); }

  // Adds a face name (without regard to case) and the stem of its file; a
  // name already present keeps its file.
  static void AddFaceAlias(const std::string& name, const std::string& stem);
  static std::string ResolveFaceAlias(const std::string& name);
  // "fonts", then the system font folder: the "SystemFontFolder" setting of
  // the configuration, else the DejaVu folder; SetSystemFontFolder overrides
  // both (an empty folder goes back to them).
  static std::string GetSystemFontFolder();
  static void SetSystemFontFolder(const std::string& folder);
  // The face files tried, in order, for the one fallback face that serves
  // characters the main face lacks: with the interface in Chinese, Debian's
  // Chinese faces first; then the system folder's DejaVu face.
  static std::vector<std::string> FallbackFaceFiles();
  // Where faces come from: FreeType unless set (null restores FreeType).
  // Takes effect when the library is next made (no font holds it).
  static void SetLibraryFactory(LibraryFactory factory);
  // Fonts holding the shared library.
  static int32_t GetLibraryUsers();
  // The atlas size for a cell size: from 512 x 256 doubling until it holds
  // kMinCells cells or reaches 2048 x 2048.
  static void AtlasSizeFor(int32_t cell, int32_t& width, int32_t& height);

 private:
  struct ExtraFace {
    std::unique_ptr<platform::font::Face> face;
    int32_t cellSize = 0;
    int32_t baseline = 0;
  };
  // Cell size and baseline of a face at the font's pixel height.
  void MeasureFace(platform::font::Face& face, int32_t& cellSize, int32_t& baseline) const;
  // Rasterises one pending glyph into its cell; false when no face loads it.
  bool RasterizeGlyph(FontGlyph& glyph, int32_t maxBaseline);
  std::unique_ptr<platform::font::Face> OpenFace(const std::string& path, int32_t index);
  void DeleteFreeCells();
  void CloseFaces();

  std::vector<FontGlyph*> freeCells_;
  int32_t cellSize_ = 0;
  int32_t baseline_ = 0;
  int32_t pendingCount_ = 0;
  std::unique_ptr<platform::font::Face> mainFace_;
  std::string faceFile_;
  // The bytes of a main face read through the file system (collections
  // open their other faces from them).
  std::shared_ptr<const std::string> faceBytes_;
  std::vector<ExtraFace> extraFaces_;
  bool holdsLibrary_ = false;
  int32_t charset_ = 0;
};
