/*
 * Takes a surface from file bytes to texture and back: OnFileLoaded hands cached bytes to the
 * virtual InitTexture, Release drops to the released state, and BuildIfReleased runs OnFileLoaded
 * again from there. keepPixels_ decides whether that rebuild uses the bytes in memory or a fresh
 * read. The remaining methods are defaults for a surface without a device texture.
 */
#include "gfx/surface.h"

#include "base/log.h"
#include "res/vfs.h"

Surface::Surface() { kind_ = kKindSurface; }

Surface::~Surface() = default;

void Surface::OnFileLoaded() {
  if (state_ == kReleased) {
    if (keepPixels_ && file_.GetSize() > 0) {
      // The kept bytes make the texture again.
      state_ = kCached;
    } else {
      // Load reads the file again and comes back here with the bytes.
      Load();
      return;
    }
  }
  if (state_ != kCached) {
    LOG(MSG_WARNING) << "Surface " << name_ << " not yet loaded!";
    return;
  }
  if (file_.GetSize() == 0) {
    Load();
    return;
  }
  // The bytes may go only after InitTexture, which builds from them.
  InitTexture();
  if (!keepPixels_) file_.Release();
}

void Surface::Release() {
  if (!keepPixels_) file_.Release();
  fileSize = 0;
  state_ = kReleased;
}

void Surface::KeepPixels() {
  keepPixels_ = true;
  // A failed surface, or one without a path, is not read again here.
  if (file_.GetSize() == 0 && !path_.empty() && state_ != kFailed) vfs::FileSystem::Instance().LoadFile(path_, file_);
}

void Surface::BuildIfReleased() {
  if (state_ == kReleased) OnFileLoaded();
}

bool Surface::GetTextureMemory(res::TextureMemory& out) const {
  GetMemoryUsage(out.total, out.uncompressed, out.compressed, out.palettised);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

bool Surface::Bind(int32_t /*stage*/) { return false; }

AlphaMask* Surface::GetAlphaMask(int32_t /*width*/, int32_t /*height*/) { return BuildAlphaMask(); }

void Surface::GetMemoryUsage(uint32_t& total, uint32_t& uncompressed, uint32_t& compressed,
                             uint32_t& palettised) const {
  total = uncompressed = compressed = palettised = 0;
}

bool Surface::SaveToFile(const std::string& /*path*/, const std::string& /*formatName*/) {
  LOG(MSG_ERROR) << "Save texture functionality not yet implemented on this platform";
  return false;
}
