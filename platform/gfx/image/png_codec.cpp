// PNG through libpng. libpng reports errors by longjmp, so the functions
// that hold a setjmp keep no C++ objects with destructors alive: the state
// a jump must not lose lives in a plain struct reached by pointer, and
// buffers are malloc'd and freed on both paths, or owned by the caller.

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/image/codecs.h"

namespace platform::gfx::image {

namespace {

// ReadPng passes the same state through DecodeWithLibpng twice, so the results of the header pass
// become the expected size of the pixel pass.
struct PngReadState {
  const uint8_t* data;
  size_t size;
  size_t pos;
  bool infoOnly;
  char error[256];
  // Results.
  uint32_t width;
  uint32_t height;
  bool hasAlpha;
  // width * height * 4, B G R A, given by the caller after a first pass
  // read the header: decoding straight into the picture's own buffer
  // spares a large picture a second buffer and a copy of it.
  uint8_t* pixels;
  uint32_t expectedWidth;
  uint32_t expectedHeight;
  png_bytep* rows;    // malloc'd row pointers
};

// libpng requires that an error function never return. The text is copied into the state, cut to
// 255 characters, because the reader is destroyed after the jump.
void PngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
  std::snprintf(state->error, sizeof(state->error), "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Keeps pos at or below size, so the subtraction cannot wrap: with size 100 and pos 90, a request
// for 20 exceeds the 10 left. png_error does not return, so the copy is then not reached.
void PngRead(png_structp png, png_bytep out, size_t count) {
  auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (count > state->size - state->pos) png_error(png, "file is truncated");
  std::memcpy(out, state->data + state->pos, count);
  state->pos += count;
}

// Holds the setjmp; no C++ objects here.
bool DecodeWithLibpng(PngReadState* state) {
  // Null covers a mismatch between header and library versions as well as a lack of memory.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, PngError, PngWarning);
  if (!png) {
    std::snprintf(state->error, sizeof(state->error), "cannot start the PNG reader");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(state->error, sizeof(state->error), "cannot start the PNG reader");
    return false;
  }
  // png and info do not change after this point, so both still hold their values after a jump. The
  // row table is allocated later and therefore lives in the state.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(state->rows);
    state->rows = nullptr;
    return false;
  }
  png_set_read_fn(png, state, PngRead);
  // A header above these limits makes png_read_info fail through PngError.
  png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
  // Reads the chunks up to the first image data, so a tRNS chunk is already known when hasAlpha is
  // worked out.
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, color = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &color, &interlace, nullptr, nullptr);
  state->width = width;
  state->height = height;
  state->hasAlpha = (color & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (static_cast<uint64_t>(width) * height > kMaxImagePixels) png_error(png, "image is too large");
  // Deflate packs at most about 1032 bytes into one, and the smallest
  // pixels take one bit: a header claiming more than that is lying.
  if (static_cast<uint64_t>(width) * height > static_cast<uint64_t>(state->size) * 1032 * 8 + 4096)
    png_error(png, "image size does not fit the file size");
  // The size and hasAlpha are in the state by now, which is all the caller needs to make the pixel
  // buffer.
  if (state->infoOnly) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }

  // These settings together bring any PNG colour type to 8-bit B, G, R, A. They must all be made
  // before png_read_update_info.
  png_set_expand(png);  // palette to RGB, low gray depths to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  // Palette files carry the colour bit too, so this touches only grey ones.
  if (!(color & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  // Without alpha the pixel would be three bytes; the filler adds an opaque fourth.
  if (!state->hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image merge the passes of an interlaced file. It works out the pass count
  // itself, so the result is not needed.
  png_set_interlace_handling(png);
  // Applies the settings to info; without it png_get_rowbytes would describe the rows as stored in
  // the file.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");

  // The buffer was sized from the first pass, so a header that reads differently now must not be
  // decoded into it.
  if (!state->pixels || width != state->expectedWidth || height != state->expectedHeight)
    png_error(png, "no room for the pixels");
  state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!state->rows) png_error(png, "out of memory");
  // Rows lie in the caller's buffer without padding: at width 3, row 2 starts at byte 24.
  for (png_uint_32 y = 0; y < height; ++y) state->rows[y] = state->pixels + static_cast<size_t>(y) * width * 4;
  png_read_image(png, state->rows);
  // Reads the chunks after the pixels, so a file that stops before its end chunk still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(state->rows);
  state->rows = nullptr;
  return true;
}

// bytes outlives the encoder and is freed by WritePng on success and failure alike; row belongs to
// EncodeWithLibpng.
struct PngWriteState {
  uint8_t* bytes;  // malloc'd, grows
  size_t size;
  size_t capacity;
  char error[256];
  const uint8_t* pixels;
  uint32_t width;
  uint32_t height;
  uint32_t pitch;
  bool keepAlpha;
  uint8_t* row;  // malloc'd conversion row
};

// Collects the output in memory. The first write reserves 65536 bytes; with 60000 used, 10000 more
// doubles that to 131072.
void PngWrite(png_structp png, png_bytep data, size_t count) {
  auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
  if (state->size + count > state->capacity) {
    size_t capacity = state->capacity ? state->capacity * 2 : 65536;
    while (capacity < state->size + count) capacity *= 2;
    auto* grown = static_cast<uint8_t*>(std::realloc(state->bytes, capacity));
    // png_error jumps away before bytes is overwritten, so the old block is still owned and freed
    // later.
    if (!grown) png_error(png, "out of memory");
    state->bytes = grown;
    state->capacity = capacity;
  }
  std::memcpy(state->bytes + state->size, data, count);
  state->size += count;
}

// Memory needs no flushing, but a null flush function would make libpng install its own, which
// expects a FILE.
void PngFlush(png_structp) {}

// Separate from PngError because the error pointer leads to a PngWriteState here, with its text at
// another offset.
void PngWriteError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
  std::snprintf(state->error, sizeof(state->error), "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

bool EncodeWithLibpng(PngWriteState* state) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, PngWriteError, PngWarning);
  // The early returns add no text, so WritePng uses its general message if error is still empty.
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::free(state->row);
    state->row = nullptr;
    return false;
  }
  png_set_write_fn(png, state, PngWrite, PngFlush);
  // Without interlacing one pass over the rows is enough.
  png_set_IHDR(png, info, state->width, state->height, 8,
               state->keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Sized for four channels; with three, the tail of the row stays unused.
  state->row = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(state->width) * 4));
  if (!state->row) png_error(png, "out of memory");
  const uint32_t channels = state->keepAlpha ? 4 : 3;
  for (uint32_t y = 0; y < state->height; ++y) {
    const uint8_t* s = state->pixels + static_cast<size_t>(y) * state->pitch;
    uint8_t* d = state->row;
    for (uint32_t x = 0; x < state->width; ++x, s += 4, d += channels) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      if (channels == 4) d[3] = s[3];
    }
    png_write_row(png, state->row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::free(state->row);
  state->row = nullptr;
  return true;
}

}  // namespace

// The first pass reads only the header, then the vector is sized and the second pass decodes
// straight into it. The vector lives here, outside the function holding the setjmp. out is written
// only after both passes succeed.
bool ReadPng(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why) {
  PngReadState state{};
  state.data = data;
  state.size = size;
  state.infoOnly = true;
  if (!DecodeWithLibpng(&state)) {
    *why = state.error;
    return false;
  }
  ImageRecord::Level level;
  if (!infoOnly) {
    level.width = state.width;
    level.height = state.height;
    level.pitch = state.width * 4;
    level.bytes.resize(static_cast<size_t>(level.pitch) * state.height);
    // The second pass creates a new reader, which starts again from the file signature.
    state.pos = 0;
    state.infoOnly = false;
    state.pixels = level.bytes.data();
    state.expectedWidth = state.width;
    state.expectedHeight = state.height;
    if (!DecodeWithLibpng(&state)) {
      *why = state.error;
      return false;
    }
  }
  out->width = state.width;
  out->height = state.height;
  out->sourceFormat = state.hasAlpha ? Format::kA8R8G8B8 : Format::kX8R8G8B8;
  out->pixelFormat = out->sourceFormat;
  out->mipLevels = 1;
  out->fileFormat = ImageFileFormat::kPng;
  if (!infoOnly) out->levels.push_back(std::move(level));
  return true;
}

// Takes B, G, R, A rows that lie pitch bytes apart. out is replaced only on success.
bool WritePng(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
              std::vector<uint8_t>* out, std::string* why) {
  PngWriteState state{};
  state.pixels = pixels;
  state.width = width;
  state.height = height;
  state.pitch = pitch;
  state.keepAlpha = keepAlpha;
  const bool ok = EncodeWithLibpng(&state);
  if (ok) out->assign(state.bytes, state.bytes + state.size);
  else *why = state.error[0] ? state.error : "cannot start the PNG writer";
  std::free(state.bytes);
  return ok;
}

}  // namespace platform::gfx::image
