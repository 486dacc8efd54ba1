/*
 * Answers by value from one switch over the device format, with no GL call and no state kept. The
 * packed and RGB cases break to a shared tail that settles alpha; A8, L8, the DXT cases and
 * unknown formats return before it.
 */
#include "platform/gfx/gl/gl_formats.h"

namespace platform::gfx::gl {

GlFormat LookUpFormat(Format format, bool s3tc) {
  GlFormat f;
  f.supported = true;
  f.internalFormat = GL_RGBA8;
  switch (format) {
    case Format::kA8R8G8B8:
      // With a _REV type the first component sits in the low bits, so the word 0xFF112233 gives
      // blue 0x33, green 0x22, red 0x11 and alpha 0xFF.
      f.format = GL_BGRA;
      f.type = GL_UNSIGNED_INT_8_8_8_8_REV;
      break;
    case Format::kX8R8G8B8:
      f.format = GL_BGRA;
      f.type = GL_UNSIGNED_INT_8_8_8_8_REV;
      f.ignoresAlpha = true;
      break;
    case Format::kR8G8B8:
      f.format = GL_BGR;
      f.type = GL_UNSIGNED_BYTE;
      f.ignoresAlpha = true;
      break;
    case Format::kR5G6B5:
      f.format = GL_RGB;
      f.type = GL_UNSIGNED_SHORT_5_6_5;
      f.ignoresAlpha = true;
      break;
    case Format::kX1R5G5B5:
      f.format = GL_BGRA;
      f.type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
      f.ignoresAlpha = true;
      break;
    case Format::kA1R5G5B5:
      f.format = GL_BGRA;
      f.type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
      break;
    case Format::kA4R4G4B4:
      f.format = GL_BGRA;
      f.type = GL_UNSIGNED_SHORT_4_4_4_4_REV;
      break;
    case Format::kA8:
      f.internalFormat = GL_R8;
      f.format = GL_RED;
      f.type = GL_UNSIGNED_BYTE;
      // The one stored channel is read back as alpha: a byte of 0x80 samples as about (0, 0, 0,
      // 0.5).
      f.swizzle[0] = f.swizzle[1] = f.swizzle[2] = GL_ZERO;
      f.swizzle[3] = GL_RED;
      return f;
    case Format::kL8:
      f.internalFormat = GL_R8;
      f.format = GL_RED;
      f.type = GL_UNSIGNED_BYTE;
      f.swizzle[0] = f.swizzle[1] = f.swizzle[2] = GL_RED;
      f.swizzle[3] = GL_ONE;
      return f;
    case Format::kDxt1:
    case Format::kDxt2:
    case Format::kDxt3:
    case Format::kDxt4:
    case Format::kDxt5:
      f.compressed = true;
      f.supported = s3tc;
      f.internalFormat = format == Format::kDxt1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                          : (format == Format::kDxt2 || format == Format::kDxt3) ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                                                  : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
      return f;
    // internalFormat still holds its GL_RGBA8 preset here, so callers must test `supported`.
    default:
      f.supported = false;
      return f;
  }
  if (f.ignoresAlpha) f.swizzle[3] = GL_ONE;
  return f;
}

}  // namespace platform::gfx::gl
