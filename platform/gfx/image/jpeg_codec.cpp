// JPEG through libjpeg. libjpeg reports errors by calling error_exit, which
// must not return; ours longjmps back into the function that set the jump,
// which holds no C++ objects with destructors. A file that ends early is a
// warning to libjpeg (it pads with grey); here it is a failure.

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/image/codecs.h"

namespace platform::gfx::image {

namespace {

// The handlers cast cinfo->err back to this struct, which works only while pub stays at offset
// zero. The struct is zeroed by its owner, so an empty message means that nothing was reported.
struct JpegErrorState {
  jpeg_error_mgr pub;  // first: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorState*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Negative levels are warnings. Warnings other than the early end are counted and decoding goes
// on, so a slightly damaged file still yields a picture.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  // A premature end of data would be padded with grey: treat it as an error.
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) {
    auto* err = reinterpret_cast<JpegErrorState*>(cinfo->err);
    std::snprintf(err->message, sizeof(err->message), "file is truncated");
    std::longjmp(err->jump, 1);
  }
  cinfo->err->num_warnings++;
}

// libjpeg's default prints to stderr; text reaches the caller through message instead.
void JpegOutputMessage(j_common_ptr) {}

// Lives on the heap, zeroed, and is reached by pointer: locals changed after setjmp have no
// certain value after the jump, while these fields keep theirs. Null pixels and row make the
// cleanup frees harmless before anything is allocated.
struct JpegReadState {
  const uint8_t* data;
  size_t size;
  bool infoOnly;
  JpegErrorState err;
  jpeg_decompress_struct cinfo;
  uint32_t width;
  uint32_t height;
  uint8_t* pixels;  // malloc'd, grown as rows arrive
  size_t capacityRows;
  uint8_t* row;     // malloc'd one decoded row
};

// Holds the setjmp; no C++ objects here.
bool DecodeWithLibjpeg(JpegReadState* s) {
  // jpeg_std_error fills the whole manager with defaults, so the three handlers must be set after
  // it.
  s->cinfo.err = jpeg_std_error(&s->err.pub);
  s->err.pub.error_exit = JpegErrorExit;
  s->err.pub.emit_message = JpegEmitMessage;
  s->err.pub.output_message = JpegOutputMessage;
  // The jump is set before jpeg_create_decompress because that call can already report an error.
  // Destroying is still allowed then: cinfo is zeroed, and libjpeg skips a null memory manager.
  if (setjmp(s->err.jump)) {
    jpeg_destroy_decompress(&s->cinfo);
    std::free(s->pixels);
    s->pixels = nullptr;
    std::free(s->row);
    s->row = nullptr;
    return false;
  }
  jpeg_create_decompress(&s->cinfo);
  jpeg_mem_src(&s->cinfo, const_cast<unsigned char*>(s->data), static_cast<unsigned long>(s->size));
  // TRUE demands an image, so a file holding only tables ends in error_exit and not in a return
  // code.
  jpeg_read_header(&s->cinfo, TRUE);
  s->width = s->cinfo.image_width;
  s->height = s->cinfo.image_height;
  // Checked before any row memory is allocated. This exit needs no jump: pixels and row are still
  // null, so only cinfo has to be destroyed.
  if (s->width == 0 || s->height == 0 || s->width > kMaxImageDimension || s->height > kMaxImageDimension ||
      static_cast<uint64_t>(s->width) * s->height > kMaxImagePixels) {
    std::snprintf(s->err.message, sizeof(s->err.message), "image size %ux%u is out of range", s->width, s->height);
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  if (s->infoOnly) {
    jpeg_destroy_decompress(&s->cinfo);
    return true;
  }
  // libjpeg turns YCCK into CMYK but neither of them into RGB, so four-channel files are taken as
  // CMYK and converted in the loop below.
  const bool cmyk = s->cinfo.jpeg_color_space == JCS_CMYK || s->cinfo.jpeg_color_space == JCS_YCCK;
  s->cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&s->cinfo);
  const uint32_t components = static_cast<uint32_t>(s->cinfo.output_components);
  // The row buffer and the loops rely on unscaled output with exactly 3 or 4 bytes per pixel.
  if (s->cinfo.output_width != s->width || s->cinfo.output_height != s->height ||
      components != (cmyk ? 4u : 3u)) {
    std::snprintf(s->err.message, sizeof(s->err.message), "unexpected decoder output");
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  s->row = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(s->width) * components));
  // No message is set here, so ReadJpeg reports its general text.
  if (!s->row) std::longjmp(s->err.jump, 1);
  const size_t rowBytes = static_cast<size_t>(s->width) * 4;
  while (s->cinfo.output_scanline < s->height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const uint32_t y = s->cinfo.output_scanline;
    // Grow the picture as rows arrive, so a short file claiming a huge
    // size fails before the whole size is allocated.
    if (y >= s->capacityRows) {
      // Capacity doubles from 64 and is capped at the height: a picture of 200 rows gets 64, then
      // 128, then 200.
      size_t rows = s->capacityRows ? s->capacityRows * 2 : 64;
      if (rows > s->height) rows = s->height;
      auto* grown = static_cast<uint8_t*>(std::realloc(s->pixels, rows * rowBytes));
      if (!grown) {
        std::snprintf(s->err.message, sizeof(s->err.message), "out of memory");
        std::longjmp(s->err.jump, 1);
      }
      // Stored only once realloc has succeeded. After a failure s->pixels still owns the old
      // block, and the jump path frees it.
      s->pixels = grown;
      s->capacityRows = rows;
    }
    JSAMPROW rows[1] = {s->row};
    if (jpeg_read_scanlines(&s->cinfo, rows, 1) != 1) {
      std::snprintf(s->err.message, sizeof(s->err.message), "file is truncated");
      std::longjmp(s->err.jump, 1);
    }
    uint8_t* d = s->pixels + y * rowBytes;
    const uint8_t* p = s->row;
    for (uint32_t x = 0; x < s->width; ++x, d += 4, p += components) {
      if (cmyk) {
        // Adobe writes CMYK inverted: the stored values are already 255 - ink.
        const uint32_t k = p[3];
        // Each colour is scaled by the stored black value. Stored C, M, Y, K of 255, 128, 0, 128
        // give red 255*128/255 = 128, green 128*128/255 = 64 and blue 0, written as B, G, R.
        d[0] = static_cast<uint8_t>(p[2] * k / 255);
        d[1] = static_cast<uint8_t>(p[1] * k / 255);
        d[2] = static_cast<uint8_t>(p[0] * k / 255);
      } else {
        d[0] = p[2];
        d[1] = p[1];
        d[2] = p[0];
      }
      d[3] = 0xFF;
    }
  }
  // Reads on to the end-of-image marker, so a file cut off after its last row still fails here,
  // and the jump frees the picture.
  jpeg_finish_decompress(&s->cinfo);
  jpeg_destroy_decompress(&s->cinfo);
  // Only the row goes here; the pixels stay in the state for ReadJpeg to copy and free.
  std::free(s->row);
  s->row = nullptr;
  return true;
}

struct JpegWriteState {
  JpegErrorState err;
  jpeg_compress_struct cinfo;
  const uint8_t* pixels;
  uint32_t width;
  uint32_t height;
  uint32_t pitch;
  int quality;
  unsigned char* out;  // malloc'd by libjpeg
  unsigned long outSize;
  uint8_t* row;
};

// emit_message keeps libjpeg's default, which counts warnings and passes text to the silent output
// handler. A truncated input cannot occur when writing.
bool EncodeWithLibjpeg(JpegWriteState* s) {
  s->cinfo.err = jpeg_std_error(&s->err.pub);
  s->err.pub.error_exit = JpegErrorExit;
  s->err.pub.output_message = JpegOutputMessage;
  if (setjmp(s->err.jump)) {
    jpeg_destroy_compress(&s->cinfo);
    std::free(s->row);
    s->row = nullptr;
    return false;
  }
  jpeg_create_compress(&s->cinfo);
  // With out null, libjpeg allocates and grows the buffer itself. The pointer and size are to be
  // relied on only after jpeg_finish_compress.
  jpeg_mem_dest(&s->cinfo, &s->out, &s->outSize);
  s->cinfo.image_width = s->width;
  s->cinfo.image_height = s->height;
  // The input layout must be set before jpeg_set_defaults, which chooses the file's colour space
  // from in_color_space.
  s->cinfo.input_components = 3;
  s->cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&s->cinfo);
  // Must follow jpeg_set_defaults, which sets a quality of its own. TRUE keeps the quantisation
  // values within baseline range.
  jpeg_set_quality(&s->cinfo, s->quality, TRUE);
  jpeg_start_compress(&s->cinfo, TRUE);
  s->row = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(s->width) * 3));
  if (!s->row) std::longjmp(s->err.jump, 1);
  while (s->cinfo.next_scanline < s->height) {
    const uint8_t* p = s->pixels + static_cast<size_t>(s->cinfo.next_scanline) * s->pitch;
    for (uint32_t x = 0; x < s->width; ++x) {
      // Source pixels are B, G, R, A; the alpha byte is dropped.
      s->row[3 * x] = p[4 * x + 2];
      s->row[3 * x + 1] = p[4 * x + 1];
      s->row[3 * x + 2] = p[4 * x];
    }
    JSAMPROW rows[1] = {s->row};
    jpeg_write_scanlines(&s->cinfo, rows, 1);
  }
  jpeg_finish_compress(&s->cinfo);
  jpeg_destroy_compress(&s->cinfo);
  std::free(s->row);
  s->row = nullptr;
  return true;
}

}  // namespace

// On failure only why is written and out stays as it was. The copy into a vector happens here
// because the function holding the setjmp may have no such objects.
bool ReadJpeg(const uint8_t* data, size_t size, bool infoOnly, ImageRecord* out, std::string* why) {
  auto* state = static_cast<JpegReadState*>(std::calloc(1, sizeof(JpegReadState)));
  if (!state) {
    *why = "out of memory";
    return false;
  }
  state->data = data;
  state->size = size;
  state->infoOnly = infoOnly;
  const bool ok = DecodeWithLibjpeg(state);
  if (!ok) {
    *why = state->err.message[0] ? state->err.message : "cannot read the JPEG data";
  } else {
    out->width = state->width;
    out->height = state->height;
    out->sourceFormat = Format::kX8R8G8B8;
    out->pixelFormat = Format::kX8R8G8B8;
    out->mipLevels = 1;
    out->fileFormat = ImageFileFormat::kJpg;
    if (!infoOnly) {
      ImageRecord::Level level;
      level.width = state->width;
      level.height = state->height;
      level.pitch = state->width * 4;
      level.bytes.assign(state->pixels, state->pixels + static_cast<size_t>(level.pitch) * state->height);
      out->levels.push_back(std::move(level));
    }
  }
  // Null after a failure or an info-only read, where free does nothing.
  std::free(state->pixels);
  std::free(state);
  return ok;
}

// The source rows are pitch bytes apart, so padded rows work. On failure out is left alone.
bool WriteJpeg(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch, int quality,
               std::vector<uint8_t>* out, std::string* why) {
  auto* state = static_cast<JpegWriteState*>(std::calloc(1, sizeof(JpegWriteState)));
  if (!state) {
    *why = "out of memory";
    return false;
  }
  state->pixels = pixels;
  state->width = width;
  state->height = height;
  state->pitch = pitch;
  // Clamped to 1..100: 0 becomes 1 and 250 becomes 100.
  state->quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
  const bool ok = EncodeWithLibjpeg(state);
  if (ok) out->assign(state->out, state->out + state->outSize);
  else *why = state->err.message[0] ? state->err.message : "cannot write the JPEG data";
  std::free(state->out);
  std::free(state);
  return ok;
}

}  // namespace platform::gfx::image
