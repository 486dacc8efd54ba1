/*
 * Chooses a codec for an image held in memory, runs it and turns its result into a plain yes or no
 * with a log line. DecodeImage and ReadImageInfo both go through Decode, which empties the record,
 * identifies the bytes by content and calls one reader. In the other direction EncodeImage picks a
 * writer by format, and each Encode function checks its pointers, size and pitch before the writer
 * runs. CheckDimensions and MakeArgbLevel are helpers that the codecs call back into. No state is
 * kept between calls.
 */
#include "platform/gfx/image/image_file.h"

#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "platform/gfx/image/codecs.h"

namespace platform::gfx {

namespace image {

bool CheckDimensions(uint64_t width, uint64_t height, std::string* why) {
  if (width == 0 || height == 0) {
    *why = "image has no pixels";
    return false;
  }
  // Both sides are limited before they are multiplied, so the product cannot overflow. The pixel
  // limit is the tighter one for large squares: 8192x8192 is exactly 64 Mi pixels and passes,
  // while 16384x16384 is refused although each side is allowed.
  if (width > kMaxImageDimension || height > kMaxImageDimension || width * height > kMaxImagePixels) {
    char text[96];
    std::snprintf(text, sizeof(text), "image size %llux%llu is too large", static_cast<unsigned long long>(width),
                  static_cast<unsigned long long>(height));
    *why = text;
    return false;
  }
  return true;
}

// Sizes should have passed CheckDimensions, since the pitch is computed in 32 bits. Existing
// levels are discarded, so a pointer into the pixels must be taken after this call.
void MakeArgbLevel(ImageRecord* out, uint32_t width, uint32_t height) {
  ImageRecord::Level level;
  level.width = width;
  level.height = height;
  level.pitch = width * 4;
  level.bytes.assign(static_cast<size_t>(level.pitch) * height, 0);
  out->levels.clear();
  out->levels.push_back(std::move(level));
}

}  // namespace image

namespace {

// With no signature to look for, the header fields are tested for values that make sense together.
// The 18-byte minimum covers the whole TGA header and the reads up to d[17].
bool LooksLikeTga(const uint8_t* d, size_t size) {
  if (size < 18) return false;
  const uint32_t mapType = d[1], type = d[2], depth = d[16];
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool depthOk = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  const uint32_t width = image::Le16(d + 12), height = image::Le16(d + 14);
  if (mapType > 1 || !typeOk || !depthOk || width == 0 || height == 0) return false;
  // Colour-mapped types 1 and 9 must come with a colour map. The reverse is allowed: a true-colour
  // file may carry a map it does not use.
  if ((type == 1 || type == 9) != (mapType == 1) && (type == 1 || type == 9)) return false;
  return (d[17] & 0xC0) == 0;  // the interleave bits are never used
}

// `out` must not be null and `data` must not point into it, because the record is reset before the
// bytes are read. After a failure it is reset again, so callers never see a half-filled record.
bool Decode(const void* data, size_t size, bool infoOnly, ImageRecord* out, const DecodeOptions& options) {
  const char* name = options.name ? options.name : "image in memory";
  *out = ImageRecord{};
  if (!data || size == 0) {
    if (!options.quiet) LOG(MSG_ERROR) << "Unable to read image " << name << ": no data";
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::string why;
  bool ok = false;
  const ImageFileFormat kind = DetectImageFormat(data, size);
  switch (kind) {
    case ImageFileFormat::kPng: ok = image::ReadPng(bytes, size, infoOnly, out, &why); break;
    case ImageFileFormat::kJpg: ok = image::ReadJpeg(bytes, size, infoOnly, out, &why); break;
    case ImageFileFormat::kDds: ok = image::ReadDds(bytes, size, infoOnly, options, out, &why); break;
    case ImageFileFormat::kBmp: ok = image::ReadBmp(bytes, size, infoOnly, out, &why); break;
    case ImageFileFormat::kTga: ok = image::ReadTga(bytes, size, infoOnly, out, &why); break;
    default: why = "unknown image format"; break;
  }
  if (!ok) {
    static const char* const kNames[] = {" (BMP)", " (JPEG)", " (TGA)", " (PNG)", " (DDS)"};
    // The enum value indexes kNames, so the two orders must match. kUnknown is far above 4 and
    // gets no suffix.
    const uint32_t k = static_cast<uint32_t>(kind);
    if (!options.quiet) LOG(MSG_ERROR) << "Unable to read image " << name << (k < 5 ? kNames[k] : "") << ": " << why;
    *out = ImageRecord{};
  }
  return ok;
}

}  // namespace

// The order matters: formats with a signature are tried first and the TGA guess comes last, so it
// cannot claim a file that a signature identifies. Each test checks the size before it touches the
// bytes.
ImageFileFormat DetectImageFormat(const void* data, size_t size) {
  const auto* d = static_cast<const uint8_t*>(data);
  if (!d) return ImageFileFormat::kUnknown;
  static const uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(d, kPngMagic, 8) == 0) return ImageFileFormat::kPng;
  if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFileFormat::kJpg;
  if (size >= 4 && std::memcmp(d, "DDS ", 4) == 0) return ImageFileFormat::kDds;
  if (size >= 2 && d[0] == 'B' && d[1] == 'M') return ImageFileFormat::kBmp;
  if (LooksLikeTga(d, size)) return ImageFileFormat::kTga;
  return ImageFileFormat::kUnknown;
}

namespace {

ImageFileFormat FormatOfExtension(std::string ext) {
  // Only ASCII letters are folded, so the result does not depend on the locale.
  for (char& c : ext) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
  if (ext == "png") return ImageFileFormat::kPng;
  if (ext == "jpg" || ext == "jpeg") return ImageFileFormat::kJpg;
  if (ext == "dds") return ImageFileFormat::kDds;
  if (ext == "tga") return ImageFileFormat::kTga;
  if (ext == "bmp") return ImageFileFormat::kBmp;
  return ImageFileFormat::kUnknown;
}

}  // namespace

ImageFileFormat ImageFormatFromName(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return ImageFileFormat::kUnknown;
  // Everything after the last dot counts, directory separators included: "a.b.PNG" gives kPng,
  // while "v1.2/tile" yields "2/tile" and so kUnknown.
  return FormatOfExtension(name.substr(dot + 1));
}

ImageFileFormat SaveFormatFromExtension(const std::string& extension) {
  // The extension is expected without its dot; ".tga" matches nothing and falls back to PNG.
  const ImageFileFormat f = FormatOfExtension(extension);
  return f == ImageFileFormat::kUnknown ? ImageFileFormat::kPng : f;
}

bool DecodeImage(const void* data, size_t size, ImageRecord* out, const DecodeOptions& options) {
  return Decode(data, size, false, out, options);
}

bool ReadImageInfo(const void* data, size_t size, ImageRecord* out) {
  // Default options are used, so a failure is logged under the name "image in memory".
  return Decode(data, size, true, out, DecodeOptions{});
}

bool IsDdsCubeMap(const void* data, size_t size) {
  const auto* d = static_cast<const uint8_t*>(data);
  // 116 bytes are just enough for the 4-byte read at 112, the field ReadDds calls caps2. Nothing
  // else is validated, so a true answer does not mean the file will decode.
  return d && size >= 116 && std::memcmp(d, "DDS ", 4) == 0 && (image::Le32(d + 112) & 0x200) != 0;
}

bool EncodePng(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out) {
  std::string why;
  // The pitch must hold at least a full row of 4-byte pixels, as the writers read that much from
  // each row.
  if (!pixels || !out || width == 0 || height == 0 || pitch < width * 4) return false;
  if (!image::WritePng(static_cast<const uint8_t*>(pixels), width, height, pitch, keepAlpha, out, &why)) {
    LOG(MSG_ERROR) << "Unable to write PNG image: " << why;
    return false;
  }
  return true;
}

bool EncodeJpeg(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, int quality,
                std::vector<uint8_t>* out) {
  std::string why;
  if (!pixels || !out || width == 0 || height == 0 || pitch < width * 4) return false;
  if (!image::WriteJpeg(static_cast<const uint8_t*>(pixels), width, height, pitch, quality, out, &why)) {
    LOG(MSG_ERROR) << "Unable to write JPEG image: " << why;
    return false;
  }
  return true;
}

bool EncodeBmp(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out) {
  if (!pixels || !out || width == 0 || height == 0 || pitch < width * 4) return false;
  // Unlike the PNG, JPEG and TGA functions, a failure here is returned without a log line.
  return image::WriteBmp(static_cast<const uint8_t*>(pixels), width, height, pitch, keepAlpha, out);
}

bool EncodeTga(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out) {
  if (!pixels || !out || width == 0 || height == 0 || pitch < width * 4) return false;
  if (!image::WriteTga(static_cast<const uint8_t*>(pixels), width, height, pitch, keepAlpha, out)) {
    LOG(MSG_ERROR) << "Unable to write TGA image: " << width << "x" << height << " is too large";
    return false;
  }
  return true;
}

bool EncodeDds(const void* pixels, uint32_t width, uint32_t height, uint32_t pitch, bool keepAlpha,
               std::vector<uint8_t>* out) {
  if (!pixels || !out || width == 0 || height == 0 || pitch < width * 4) return false;
  return image::WriteDds(static_cast<const uint8_t*>(pixels), width, height, pitch, keepAlpha, out);
}

bool EncodeImage(ImageFileFormat format, const void* pixels, uint32_t width, uint32_t height, uint32_t pitch,
                 bool keepAlpha, std::vector<uint8_t>* out) {
  switch (format) {
    case ImageFileFormat::kPng: return EncodePng(pixels, width, height, pitch, keepAlpha, out);
    // JPEG has no alpha, so keepAlpha is ignored for it.
    case ImageFileFormat::kJpg: return EncodeJpeg(pixels, width, height, pitch, 90, out);
    case ImageFileFormat::kBmp: return EncodeBmp(pixels, width, height, pitch, keepAlpha, out);
    case ImageFileFormat::kTga: return EncodeTga(pixels, width, height, pitch, keepAlpha, out);
    case ImageFileFormat::kDds: return EncodeDds(pixels, width, height, pitch, keepAlpha, out);
    default: return false;
  }
}

bool WriteImageBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Opening with "wb" empties an existing file at once, so a write that fails later does not leave
  // the old contents in place.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    LOG(MSG_ERROR) << "Unable to open image file " << path << " for writing";
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a failed write, to release the handle. The result counts too,
  // because buffered bytes may reach the disk only now and a full disk can first show up here.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    LOG(MSG_ERROR) << "Unable to write image file " << path;
    return false;
  }
  return true;
}

}  // namespace platform::gfx
