#pragma once
// A surface is one texture made from one image file. The resource manager
// makes one for every file of an image extension and keeps it under the
// file's name; images hold surfaces and count references on them. A surface
// reads its file through the file system, turns the bytes into a texture,
// frees the bytes, and can release the texture and build it again from the
// file later. It can also give its pixels back, save itself and build an
// alpha mask.

#include <cstdint>
#include <string>

#include "res/resource_file.h"

class AlphaMask;

class Surface : public res::TZKResourceFile {
 public:
  Surface();
  ~Surface() override;

  // The resource manager's build step (Surface::Build).
  void OnFileLoaded() override;
  // Frees the file data; the state becomes released.
  void Release() override;
  bool GetTextureMemory(res::TextureMemory& out) const override;

  virtual bool Bind(int32_t stage);
  virtual AlphaMask* BuildAlphaMask() { return nullptr; }
  // The requested size is not used: the mask has the texture's size.
  virtual AlphaMask* GetAlphaMask(int32_t width, int32_t height);
  // A new array of width x height 0xAARRGGBB pixels, top row first (the
  // caller frees it with delete[]), or null.
  virtual uint32_t* ReadPixels() { return nullptr; }
  // Four floats per pixel: blue, green, red, alpha, each 0..255.
  virtual float* ReadPixelsFloat() { return nullptr; }
  virtual void GetMemoryUsage(uint32_t& total, uint32_t& uncompressed, uint32_t& compressed,
                              uint32_t& palettised) const;
  virtual bool SaveToFile(const std::string& path, const std::string& formatName);
  virtual void InitTexture() {}
  // The device texture as an identity only, null without one.
  virtual const void* TextureIdentity() const { return nullptr; }

  // Builds the surface again when it was released.
  void BuildIfReleased();
  // From now on the surface keeps its file's bytes, the CPU copy of its
  // pixels, after it made its texture and through a release, so that the
  // texture is made again without reading the file; bytes already freed
  // are read once more now.
  void KeepPixels();
  bool KeepsPixels() const { return keepPixels_; }

  uint32_t width = 256;
  uint32_t height = 256;
  uint32_t depth = 32;
  uint32_t fileSize = 0;
  bool cube = false;

 private:
  bool keepPixels_ = false;
};
