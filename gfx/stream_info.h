#pragma once
// The catalogue of the video clips on disk. Clips are loose files, never
// archive entries: "video/*.ogv" and "video/*.oga", then the same patterns
// in "ce_video/" and in "distro/", where a clip replaces the one of the same
// title found in an earlier folder. Streams find their clip here by title
// or by path (TheoraStream::FindStream).

#include <cstdint>
#include <string>

#include "core/named_set.h"

// One known clip file; owned by the catalogue.
struct StreamInfo {
  // The file name without folder and extension: the catalogue key.
  std::string title;
  // The file path as listed, or as first asked for.
  std::string path;
  // The file can be opened.
  bool exists = false;
  // Successful opens of this clip (never decreased).
  int32_t openCount = 0;
};

// Owning and case-insensitive.
using StreamCatalogue = num::NamedSet<StreamInfo*>;
