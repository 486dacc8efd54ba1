/*
 * Defines the function pointers, null at first, and fills them in list order by looking up each
 * name as a string. The first failed lookup ends the load, leaving earlier pointers set and later
 * ones untouched.
 */
#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx::gl {

#define PZ_GL_DEFINE(type, name) type name = nullptr;
PZ_GL_FUNCTIONS(PZ_GL_DEFINE)
#undef PZ_GL_DEFINE

bool LoadFunctions(void* (*getProcAddress)(const char*), std::string* missing) {
#define PZ_GL_LOAD(type, name)                                            \
  name = reinterpret_cast<type>(getProcAddress(#name));                 \
  if (!name) {                                                            \
    if (missing) *missing = #name;                                        \
    return false;                                                         \
  }
  PZ_GL_FUNCTIONS(PZ_GL_LOAD)
#undef PZ_GL_LOAD
  return true;
}

}  // namespace platform::gfx::gl
