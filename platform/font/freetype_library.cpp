/*
 * Opens font faces with FreeType from a path or from bytes in memory, and hands the library object
 * and each face a reference to one FtLibraryHandle, so the handle lives until the last of them
 * lets go.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/font/freetype_face.h"
#include "platform/font/library.h"

namespace platform::font {

namespace {

class FtLibrary : public Library {
 public:
  explicit FtLibrary(std::shared_ptr<FtLibraryHandle> library) : library_(std::move(library)) {}

  std::unique_ptr<Face> OpenFace(const std::string& path, int32_t index) override {
    FT_Face face = nullptr;
    // FreeType answers 0 for success; another code, or a face still null, becomes a null result.
    if (FT_New_Face(library_->Get(), path.c_str(), index, &face) != 0 || !face) return nullptr;
    return std::make_unique<FtFace>(library_, face, nullptr);
  }

  std::unique_ptr<Face> OpenMemoryFace(const std::string& /*name*/, std::shared_ptr<const std::string> bytes,
                                       int32_t index) override {
    if (!bytes || bytes->empty()) return nullptr;
    FT_Face face = nullptr;
    // FreeType reads the bytes for as long as the face lives: the face keeps them.
    if (FT_New_Memory_Face(library_->Get(), reinterpret_cast<const FT_Byte*>(bytes->data()),
                           static_cast<FT_Long>(bytes->size()), index, &face) != 0 ||
        !face)
      return nullptr;
    // Moving the shared_ptr hands over the reference without moving the string, so the pointer
    // given to FreeType above stays good.
    return std::make_unique<FtFace>(library_, face, std::move(bytes));
  }

 private:
  std::shared_ptr<FtLibraryHandle> library_;
};

}  // namespace

std::unique_ptr<Library> CreateFreetypeLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0 || !library) return nullptr;
  return std::make_unique<FtLibrary>(std::make_shared<FtLibraryHandle>(library));
}

}  // namespace platform::font
