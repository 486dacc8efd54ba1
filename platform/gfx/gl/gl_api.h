/*
 * Keeps one list of GL functions and expands it wherever the whole set is needed: here to declare
 * the pointers, in gl_api.cpp once to define them and once to load them. A function added to the
 * list therefore gets all three steps from a single line. Each entry is required, because
 * LoadFunctions fails on the first name it cannot find, so an optional function does not belong in
 * the list. LoadFunctions has to succeed before GL is called through these names, since the
 * pointers are null until then.
 */
#pragma once
// The OpenGL functions the device uses, loaded through SDL's
// SDL_GL_GetProcAddress into our own table: no loader library, no link
// against libGL. Only the gl/ files include this header.

#include <GL/glcorearb.h>

#include <string>

// Functions as (pointer type, name). The names are variables in this
// namespace, so calls read like plain GL.
#define PZ_GL_FUNCTIONS(X)                                            \
  X(PFNGLGETERRORPROC, glGetError)                                    \
  X(PFNGLGETSTRINGPROC, glGetString)                                  \
  X(PFNGLGETSTRINGIPROC, glGetStringi)                                \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                              \
  X(PFNGLENABLEPROC, glEnable)                                        \
  X(PFNGLDISABLEPROC, glDisable)                                      \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                  \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)          \
  X(PFNGLCOLORMASKPROC, glColorMask)                                  \
  X(PFNGLVIEWPORTPROC, glViewport)                                    \
  X(PFNGLSCISSORPROC, glScissor)                                      \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                \
  X(PFNGLCLEARPROC, glClear)                                          \
  X(PFNGLCULLFACEPROC, glCullFace)                                    \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                  \
  X(PFNGLPOLYGONMODEPROC, glPolygonMode)                              \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                              \
  X(PFNGLFINISHPROC, glFinish)                                        \
  X(PFNGLFLUSHPROC, glFlush)                                          \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                              \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                        \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                              \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                          \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                          \
  X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, glCompressedTexImage2D)            \
  X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, glCompressedTexSubImage2D)      \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                          \
  X(PFNGLTEXPARAMETERIVPROC, glTexParameteriv)                        \
  X(PFNGLGETTEXIMAGEPROC, glGetTexImage)                              \
  X(PFNGLGETCOMPRESSEDTEXIMAGEPROC, glGetCompressedTexImage)          \
  X(PFNGLGENSAMPLERSPROC, glGenSamplers)                              \
  X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                        \
  X(PFNGLBINDSAMPLERPROC, glBindSampler)                              \
  X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                  \
  X(PFNGLSAMPLERPARAMETERFVPROC, glSamplerParameterfv)                \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                      \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)            \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)        \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                      \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                          \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                          \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                      \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                      \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)      \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)    \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)              \
  X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                        \
  X(PFNGLCREATESHADERPROC, glCreateShader)                            \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                            \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                          \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                              \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                    \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                            \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                          \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                            \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                              \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                            \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                  \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                          \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                  \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                  \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                  \
  X(PFNGLUNIFORM2IPROC, glUniform2i)                                  \
  X(PFNGLUNIFORM4IPROC, glUniform4i)                                  \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                    \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                \
  X(PFNGLDRAWELEMENTSBASEVERTEXPROC, glDrawElementsBaseVertex)

namespace platform::gfx::gl {

// The list puts no separator between its entries, so the macro handed to it must bring its own
// semicolon. With this one, X(PFNGLENABLEPROC, glEnable) becomes "extern PFNGLENABLEPROC
// glEnable;". The extern matters: without it each source file that includes this header would
// define its own set of pointers, and the link would fail on duplicate symbols. The pointer types
// come from glcorearb.h and carry the platform's calling convention, so an entry's type must be
// the one that belongs to its function.
#define PZ_GL_DECLARE(type, name) extern type name;
// The names must be spelled exactly as GL spells them, because the loader turns the same token
// into the string it looks up. List order is also load order: if glGetString and glEnable were
// both absent, glGetString would be the one reported. Code inside this namespace finds these
// variables by their plain names; code outside it has to qualify them. The helper macro is dropped
// right after use, while PZ_GL_FUNCTIONS stays defined because gl_api.cpp still expands it.
PZ_GL_FUNCTIONS(PZ_GL_DECLARE)
#undef PZ_GL_DECLARE

// Fills the table; false with the first missing name in *missing.
bool LoadFunctions(void* (*getProcAddress)(const char*), std::string* missing);

}  // namespace platform::gfx::gl
