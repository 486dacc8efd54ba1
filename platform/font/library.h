#pragma once
// The font library: opens faces from files on disk or from bytes in memory.
// The FreeType library is the real one; tests use the library of fixed
// faces (fixed_face.h). A face keeps what it needs of its library and of its
// bytes alive, so faces may outlive the library object that opened them.

#include <memory>
#include <string>

#include "platform/font/face.h"

namespace platform::font {

class Library {
 public:
  virtual ~Library() = default;
  // Face `index` of a file on disk; null when it does not open.
  virtual std::unique_ptr<Face> OpenFace(const std::string& path, int32_t index) = 0;
  // Face `index` of a file already in memory; name identifies it in messages.
  virtual std::unique_ptr<Face> OpenMemoryFace(const std::string& name, std::shared_ptr<const std::string> bytes,
                                               int32_t index) = 0;
};

// FreeType's library; null when FreeType does not initialise.
std::unique_ptr<Library> CreateFreetypeLibrary();

}  // namespace platform::font
