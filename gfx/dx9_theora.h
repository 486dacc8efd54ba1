#pragma once
// The video stream on the renderer's device: a dynamic texture in the
// default pool into which each new frame is copied. The texture is as wide
// as the clip's row stride (half of it for an alpha clip, whose matte
// becomes the texture's alpha) and as high as the next power of two of the
// frame height; the extents tell the part of it the picture covers. When
// texture memory is short the picture goes up at half resolution in both
// directions.

#include <cstdint>
#include <string>

#include "gfx/theora_stream.h"
#include "platform/gfx/device.h"

class DX9Theora : public TheoraStream {
 public:
  DX9Theora();
  ~DX9Theora() override;

  // Sets the texture on the stage when there is one; true.
  bool Bind(int32_t stage) override;
  const void* GetTexture() const override { return texture_.get(); }
  void Close() override;
  bool Open() override;
  bool IsReady() const override;
  // An alpha clip's picture is half its frame's width.
  math::Vec2 GetSize() const override;
  bool CreateTexture() override;
  void UploadFrame() override;
  void ReleaseTexture() override;

  const platform::gfx::TexturePtr& DeviceTexture() const { return texture_; }
  int32_t GetTextureWidth() const { return textureWidth_; }
  int32_t GetTextureHeight() const { return textureHeight_; }
  bool IsUploaded() const { return uploaded_; }
  bool IsSixteenBit() const { return sixteenBit_; }
  bool IsHalfSize() const { return halfSize_; }

  // What Graphics::NewVideoStream makes: a stream with the clip of that
  // name loaded, returned even when the load failed.
  static Image* NewStream(const std::string& name);
  // Installs NewStream and the video manager's destruction on the renderer.
  static void InstallVideoFactory();

 private:
  platform::gfx::TexturePtr texture_;
  int32_t textureWidth_ = 0;
  int32_t textureHeight_ = 0;
  bool uploaded_ = false;
  bool sixteenBit_ = false;
  bool halfSize_ = false;
};
