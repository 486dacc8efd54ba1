#pragma once
// The surface on the renderer's device: the texture made from the file's
// bytes, its pixels read back, its alpha mask built, itself saved.

#include <cstdint>
#include <string>

#include "gfx/surface.h"
#include "platform/gfx/device.h"

class DX9Surface : public Surface {
 public:
  DX9Surface();
  ~DX9Surface() override;

  // Registers the image extensions with the resource manager, once.
  static void RegisterFormats();
  // Tests that emptied the resource manager register the formats again.
  static void ForgetFormatsRegistered();
  // The resource manager's creator.
  static res::TZKResourceFile* Create();

  // The switch that replaces a texture whose sides are not powers of two by
  // "framework/error.png" (the configuration's "EnableBaby"; on at start).
  static void SetPow2Only(bool on);
  static bool IsPow2Only();

  void Release() override;
  bool Bind(int32_t stage) override;
  AlphaMask* BuildAlphaMask() override;
  uint32_t* ReadPixels() override;
  float* ReadPixelsFloat() override;
  void GetMemoryUsage(uint32_t& total, uint32_t& uncompressed, uint32_t& compressed,
                      uint32_t& palettised) const override;
  bool SaveToFile(const std::string& path, const std::string& formatName) override;
  void InitTexture() override;
  const void* TextureIdentity() const override { return texture_.get(); }

  const platform::gfx::BaseTexturePtr& GetTexture() const { return texture_; }
  // The source image's format as the loader reports it.
  uint32_t format = 0;

 private:
  // Makes the texture from the file buffer; false after the error line.
  bool MakeTexture(uint32_t side, uint32_t filter, platform::gfx::Result& result);
  // Replaces the picture by the error image; false when that fails too.
  bool LoadErrorImage(platform::gfx::Result& result);
  // The pixels as 0xAARRGGBB, or false.
  bool ReadArgb(std::vector<uint32_t>& pixels);
  // ReadArgb for the formats the pixel read-back serves (32-bit and DXT1/5),
  // after rebuilding a released surface.
  bool ReadReadablePixels(std::vector<uint32_t>& pixels);

  // Mip levels of the file the last texture was made from.
  uint32_t mipLevels_ = 1;

  platform::gfx::BaseTexturePtr texture_;
};
