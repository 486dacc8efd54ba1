#pragma once
// Ogg Vorbis straight through libvorbisfile into the layer's 16-bit stereo.
// Vorbis is what the game streams most, so it skips libsndfile: that one
// decodes to float and converts again, and its float-to-integer scaling
// decodes a whole file once at open to find its peak and then raises every
// file to full scale. Here a file plays at the level it was made at.
// Internal to the sound layer: the other formats stay with libsndfile.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/audio/decoder.h"

namespace platform::audio {

// True when the bytes begin an Ogg stream whose first packet is a Vorbis
// identification header. Judged by content, whatever the file is called.
bool IsOggVorbis(const void* head, size_t length);

// The whole of an Ogg Vorbis file in memory; false (with *error set) when it
// cannot be decoded or holds no frame.
bool DecodeOggVorbis(const void* data, uint32_t length, Pcm& out, int32_t* error);

// An Ogg Vorbis stream over an open file, which it takes over (and closes,
// also on failure); null with *error set when it cannot be decoded.
std::unique_ptr<StreamDecoder> OpenOggVorbis(std::FILE* file, int32_t* error);

}  // namespace platform::audio
