#pragma once
// Image: the handle through which the program draws a picture. A plain image
// names a surface that the resource manager keeps and shares: several images
// of one file share one surface and one texture, counted by references.

#include <cstdint>
#include <memory>
#include <string>

class Surface;

class Image {
 public:
  Image();
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Takes the resource of that name (loaded at once when new); false when
  // there is none (the resource manager has logged why).
  virtual bool Load(const std::string& name);
  // Stores the surface without counting a reference.
  virtual void SetSurface(Surface* surface) { surface_ = surface; }
  virtual bool Update() { return true; }
  // Binds the surface's texture (when there is a surface); true.
  virtual bool Bind(int32_t stage);
  virtual Surface* GetSurface() { return surface_; }
  // The device texture Bind would bind, as an identity only (null for
  // none): images with the same texture can be drawn in one call.
  virtual const void* GetTexture() const;

  // An image around a surface made from bytes in memory, which the resource
  // manager does not know: the image keeps it and frees it with itself.
  void TakeMemorySurface(std::unique_ptr<Surface> surface);

  // The depth of the surface's source image, 0 without a surface.
  uint32_t GetSurfaceDepth() const;

  const std::string& GetName() const { return name_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  // A number no other picture of this run had: new for every image and
  // every surface it takes, so a picture is told from one that lives at
  // the same address after the first was deleted.
  uint64_t GetSerial() const { return serial_; }

 protected:
  // The next picture's number.
  static uint64_t NextSerial();

  std::string name_;
  int32_t width_ = 256;
  int32_t height_ = 256;
  Surface* surface_ = nullptr;

 private:
  std::unique_ptr<Surface> memorySurface_;
  uint64_t serial_ = NextSerial();
};
