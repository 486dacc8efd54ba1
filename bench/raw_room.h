#pragma once
// A room's scene as the raw OpenGL side of a bench draws it: one textured
// quad a layer, back to front, each picture read from the data folder and
// decoded as the renderer decodes it. A layer the raw side cannot draw (one
// without a picture, such as a particle stream, or whose picture cannot be
// read) is left out and named, so the bench can say what its reference
// does not draw instead of failing.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room_loader.h"
#include "platform/gfx/image/image_file.h"

namespace bench {

struct RawQuad {
  GLuint texture = 0;
  RawVertex v[6];
};

// The pixels of an image file as 0xAARRGGBB rows; false when the path is not
// a readable file or does not decode.
inline bool ReadPicture(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint32_t>& pixels) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::gfx::ImageRecord image;
  if (bytes.empty() || !platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image) || image.levels.empty())
    return false;
  width = image.width;
  height = image.height;
  pixels.assign(static_cast<size_t>(width) * height, 0u);
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * width], &image.levels[0].bytes[y * image.levels[0].pitch], width * 4);
  return true;
}

// A picture as a texture of the raw side, made once per path; 0 when it
// cannot be read.
inline GLuint RawTexture(RawGl& gl, const std::string& path, std::map<std::string, GLuint>& textures) {
  if (auto it = textures.find(path); it != textures.end()) return it->second;
  uint32_t w = 0, h = 0;
  std::vector<uint32_t> pixels;
  const GLuint texture =
      ReadPicture(path, w, h, pixels) ? gl.MakeTexture(static_cast<int>(w), static_cast<int>(h), pixels) : 0;
  return textures[path] = texture;
}

// The quad of a layer at its place, its picture's used part mapped on it.
inline RawQuad LayerQuad(const hom::RoomSceneLayer& layer, GLuint texture) {
  const float x0 = static_cast<float>(layer.x) - 0.5f, y0 = static_cast<float>(layer.y) - 0.5f;
  const float x1 = x0 + static_cast<float>(layer.width), y1 = y0 + static_cast<float>(layer.height);
  const float u = layer.imageWidth > 0 ? static_cast<float>(layer.width) / static_cast<float>(layer.imageWidth) : 1.0f;
  const float v =
      layer.imageHeight > 0 ? static_cast<float>(layer.height) / static_cast<float>(layer.imageHeight) : 1.0f;
  const uint32_t c = 0xFFFFFFFFu;
  return {texture,
          {{x0, y1, 0, 1, c, 0, v},
           {x0, y0, 0, 1, c, 0, 0},
           {x1, y1, 0, 1, c, u, v},
           {x1, y0, 0, 1, c, u, 0},
           {x1, y1, 0, 1, c, u, v},
           {x0, y0, 0, 1, c, 0, 0}}};
}

// The quads of the room's scene, in the scene's order, from the data folder
// that is the working folder; the layers left out are named in skipped.
// False with the reason when the room or its scene cannot be read.
inline bool LoadRawRoom(RawGl& gl, const std::string& room, std::map<std::string, GLuint>& textures,
                        std::vector<RawQuad>& quads, std::vector<std::string>& skipped, std::string& why) {
  hom::RoomData* rooms = hom::RoomData::Instance();
  const hom::RoomInfo* info = rooms ? rooms->Find(room) : nullptr;
  if (!info) {
    why = "no room " + room + " in the room table";
    return false;
  }
  hom::RoomScene scene;
  if (!hom::LoadRoomScene(info->file, scene, false)) {
    why = "the scene " + info->file + " did not load";
    return false;
  }
  const size_t slash = info->file.find('/');
  const std::string folder = slash == std::string::npos ? std::string() : info->file.substr(0, slash + 1);
  for (const hom::RoomSceneLayer& layer : scene.layers) {
    if (layer.image.empty()) {
      skipped.push_back(layer.name + " (no picture)");
      continue;
    }
    const GLuint texture = RawTexture(gl, folder + layer.image, textures);
    if (!texture) {
      skipped.push_back(layer.name + " (" + folder + layer.image + " unreadable)");
      continue;
    }
    quads.push_back(LayerQuad(layer, texture));
  }
  return true;
}

// One line naming what the raw side leaves out, when it leaves anything out.
inline void SaySkipped(const char* room, const std::vector<std::string>& skipped) {
  if (skipped.empty()) return;
  std::printf("raw OpenGL leaves out %zu layer%s of the %s it cannot draw:", skipped.size(),
              skipped.size() == 1 ? "" : "s", room);
  for (const std::string& s : skipped) std::printf(" %s;", s.c_str());
  std::printf("\n");
}

}  // namespace bench
