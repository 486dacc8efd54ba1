#include "tools/soundgen/sound_gen.h"

#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ProTracker periods of octave 1; each octave above halves them.
constexpr int32_t kPeriods[12] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453};

int32_t PeriodOf(int32_t note) {
  if (note < 0 || note >= 36) return 0;
  return kPeriods[note % 12] >> (note / 12);
}

void PutBE16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

void PutName(std::string& out, const std::string& name, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < name.size() ? name[i] : '\0');
}

}  // namespace

std::string WriteModule(const ModSong& song) {
  if (song.samples.size() > 31 || song.order.empty() || song.order.size() > 128 || song.patterns.empty() ||
      song.patterns.size() > 64)
    return {};
  std::string out;
  PutName(out, song.title, 20);
  for (size_t i = 0; i < 31; ++i) {
    const ModSample* s = i < song.samples.size() ? &song.samples[i] : nullptr;
    PutName(out, s ? s->name : std::string(), 22);
    if (s && (s->data.size() % 2 != 0 || s->data.size() > 131070)) return {};
    PutBE16(out, s ? static_cast<uint32_t>(s->data.size() / 2) : 0);
    out.push_back(0);  // finetune
    out.push_back(static_cast<char>(s ? s->volume : 0));
    PutBE16(out, s ? s->loopStart / 2 : 0);
    PutBE16(out, s && s->loopLength >= 2 ? s->loopLength / 2 : 1);
  }
  out.push_back(static_cast<char>(song.order.size()));
  out.push_back(127);
  for (size_t i = 0; i < 128; ++i) out.push_back(static_cast<char>(i < song.order.size() ? song.order[i] : 0));
  out += "M.K.";
  for (const ModPattern& p : song.patterns)
    for (const auto& row : p.cells)
      for (const ModNote& n : row) {
        const int32_t period = PeriodOf(n.note);
        out.push_back(static_cast<char>((n.sample & 0xF0) | ((period >> 8) & 0x0F)));
        out.push_back(static_cast<char>(period & 0xFF));
        out.push_back(static_cast<char>(((n.sample & 0x0F) << 4) | (n.effect & 0x0F)));
        out.push_back(static_cast<char>(n.param & 0xFF));
      }
  for (const ModSample& s : song.samples) out.append(reinterpret_cast<const char*>(s.data.data()), s.data.size());
  return out;
}

ModSong MakeMenuTune() {
  ModSong song;
  song.title = "pz2 menu tune";
  // A soft sine-like lead and a hollow square bass, one cycle each, looped.
  ModSample lead{"lead", std::vector<int8_t>(32), 48, 0, 32};
  for (int i = 0; i < 32; ++i) lead.data[i] = static_cast<int8_t>(std::lround(100.0 * std::sin(2.0 * kPi * i / 32.0)));
  ModSample bass{"bass", std::vector<int8_t>(32), 40, 0, 32};
  for (int i = 0; i < 32; ++i) bass.data[i] = static_cast<int8_t>(i < 16 ? 70 : -70);
  song.samples = {lead, bass};
  // A minor melody, one note every four rows; bass on the chord roots.
  const int32_t melodyA[16] = {21, 24, 28, 26, 24, 21, 19, 21, 24, 26, 28, 31, 28, 26, 24, 23};
  const int32_t melodyB[16] = {26, 28, 29, 28, 26, 24, 23, 24, 21, 23, 24, 26, 24, 23, 21, -1};
  const int32_t roots[4] = {9, 5, 12, 7};  // A, F, C, G
  for (const int32_t* melody : {melodyA, melodyB}) {
    ModPattern p;
    for (int row = 0; row < 64; row += 4) {
      const int32_t m = melody[row / 4];
      if (m >= 0) p.cells[row][0] = {m, 1, 0, 0};
      if (row % 16 == 0) p.cells[row][1] = {roots[row / 16], 2, 0, 0};
      if (row % 8 == 4) p.cells[row][2] = {roots[row / 16] + 12, 2, 0xC, 24};
    }
    song.patterns.push_back(p);
  }
  song.order = {0, 1};
  return song;
}

platform::audio::Pcm MakeThemePiece(float seconds, uint32_t rate) {
  platform::audio::Pcm pcm;
  pcm.rate = rate;
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  pcm.samples.resize(size_t{frames} * 2);
  // Am, F, C, G, two seconds each, three voices and a slow swell.
  const double chords[4][3] = {{220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {130.81, 164.81, 196.0},
                               {196.0, 246.94, 293.66}};
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const int chord = static_cast<int>(t / 2.0) % 4;
    const double within = std::fmod(t, 2.0);
    const double env = std::min(1.0, within / 0.3) * (0.6 + 0.4 * std::exp(-within * 1.5));
    double left = 0.0, right = 0.0;
    for (int v = 0; v < 3; ++v) {
      const double s = std::sin(2.0 * kPi * chords[chord][v] * t);
      left += s * (v == 0 ? 0.6 : 0.4);
      right += s * (v == 2 ? 0.6 : 0.4);
    }
    const double fade = std::min(1.0, (seconds - t) / 0.5);
    pcm.samples[2 * size_t{i}] = static_cast<int16_t>(std::lround(left * env * fade * 0.18 * 32767.0));
    pcm.samples[2 * size_t{i} + 1] = static_cast<int16_t>(std::lround(right * env * fade * 0.18 * 32767.0));
  }
  return pcm;
}

platform::audio::Pcm MakeTone(float frequency, float seconds, float amplitude, uint32_t rate) {
  platform::audio::Pcm pcm;
  pcm.rate = rate;
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  pcm.samples.resize(size_t{frames} * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * kPi * frequency * i / rate) * 32767.0;
    pcm.samples[2 * size_t{i}] = pcm.samples[2 * size_t{i} + 1] = static_cast<int16_t>(std::lround(v));
  }
  return pcm;
}

platform::audio::Pcm MakeLevel(int16_t left, int16_t right, uint32_t frames, uint32_t rate) {
  platform::audio::Pcm pcm;
  pcm.rate = rate;
  pcm.samples.resize(size_t{frames} * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    pcm.samples[2 * size_t{i}] = left;
    pcm.samples[2 * size_t{i} + 1] = right;
  }
  return pcm;
}

}  // namespace soundgen
