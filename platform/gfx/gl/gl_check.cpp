/*
 * Reads OpenGL's error queue one flag at a time: CheckErrors logs what it finds and obeys a
 * process-wide switch that starts off, while DrainErrors discards the flags without looking at the
 * switch.
 */
#include "platform/gfx/gl/gl_check.h"

#include <cstdio>

#include "base/log.h"
#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx::gl {

namespace {
bool gChecks = false;
}

void SetErrorChecks(bool on) { gChecks = on; }
bool ErrorChecksOn() { return gChecks; }

const char* ErrorName(unsigned error) {
  switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "GL error";
  }
}

bool CheckErrors(const char* what) {
  if (!gChecks) return true;
  bool clean = true;
  // One glGetError call returns and clears one flag, so a single failure can need several reads.
  // The bound ends the loop even when the driver keeps answering with an error.
  for (int i = 0; i < 16; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    clean = false;
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", e);
    LOG(MSG_ERROR) << "OpenGL error " << ErrorName(e) << " (" << code << ") in " << what;
  }
  return clean;
}

bool DrainErrors() {
  bool clean = true;
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) clean = false;
  return clean;
}

}  // namespace platform::gfx::gl
