/*
 * Looks up the index of a music, sting, event or loop by name through one linear search over the
 * count and name getters that a concrete description supplies.
 */
#include "audio/audio_data.h"

#include <strings.h>

namespace audio {

namespace {
// Where names repeat, the first index wins, and a count of zero gives -1.
template <class Get>
int32_t Search(int32_t count, const std::string& name, Get get) {
  for (int32_t i = 0; i < count; ++i)
    if (strcasecmp(get(i).c_str(), name.c_str()) == 0) return i;
  return -1;
}
}  // namespace

int32_t AudioData::FindMusic(const std::string& name) {
  return Search(GetMusicCount(), name, [this](int32_t i) { return GetMusicName(i); });
}
int32_t AudioData::FindSting(const std::string& name) {
  return Search(GetStingCount(), name, [this](int32_t i) { return GetStingName(i); });
}
int32_t AudioData::FindEvent(const std::string& name) {
  return Search(GetEventCount(), name, [this](int32_t i) { return GetEventName(i); });
}
int32_t AudioData::FindLoop(const std::string& name) {
  return Search(GetLoopCount(), name, [this](int32_t i) { return GetLoopName(i); });
}

}  // namespace audio
