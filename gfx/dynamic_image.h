#pragma once
// An image whose pixels the program supplies: a texture of a fixed size
// filled from memory whenever there are new pixels. The texture lives in
// device memory, so it is given up with the device and made again (cleared)
// by Restore; its owner then supplies the pixels again.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "platform/gfx/device.h"

class DynamicImage : public Image {
 public:
  static constexpr uint32_t kKindTag = 0x64796E78;  // 'dynx'

  DynamicImage(uint16_t width, uint16_t height, int32_t bitsPerPixel);
  ~DynamicImage() override;

  bool Load(const std::string& name) override;
  bool Update() override { return false; }
  bool Bind(int32_t /*stage*/) override { return false; }
  virtual uint32_t GetKindTag() const { return kKindTag; }
  // width x height 0xAARRGGBB pixels, rows packed.
  virtual bool UpdatePixels(const uint32_t* /*pixels*/) { return false; }
  virtual void ReleaseTexture() {}
  virtual void Restore() {}
  virtual bool HasTexture() const { return true; }
  virtual bool CreateTexture() { return false; }

  int32_t GetBitsPerPixel() const { return bitsPerPixel_; }

  // Every live dynamic image, in order of construction.
  static const std::vector<DynamicImage*>& All();
  // The renderer's release of device objects: every texture goes.
  static void ReleaseAllTextures();

 protected:
  int32_t bitsPerPixel_;
};

class Dx9DynamicImage : public DynamicImage {
 public:
  Dx9DynamicImage(uint16_t width, uint16_t height, int32_t bitsPerPixel);
  ~Dx9DynamicImage() override;

  bool Bind(int32_t stage) override;
  Surface* GetSurface() override { return nullptr; }
  bool UpdatePixels(const uint32_t* pixels) override;
  void ReleaseTexture() override { texture_.reset(); }
  void Restore() override;
  bool HasTexture() const override { return texture_ != nullptr; }
  bool CreateTexture() override;
  const void* GetTexture() const override { return texture_.get(); }

 private:
  platform::gfx::TexturePtr texture_;
};
