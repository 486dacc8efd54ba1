#pragma once
// How each device format is stored and moved in OpenGL. Colour formats are
// stored as RGBA8 (A8 and L8 as R8) whatever their packing, and moved with
// the GL packing that matches the device layout, so uploads and read-backs
// need no conversion on our side. Formats without alpha read alpha 1
// through the texture swizzle.

#include "platform/gfx/gl/gl_api.h"
#include "platform/gfx/types.h"

namespace platform::gfx::gl {

struct GlFormat {
  bool supported = false;
  bool compressed = false;
  GLenum internalFormat = 0;
  GLenum format = 0;  // upload / read-back layout (uncompressed)
  GLenum type = 0;
  GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  bool ignoresAlpha = false;  // render targets keep alpha at 1
};

GlFormat LookUpFormat(Format format, bool s3tc);

}  // namespace platform::gfx::gl
