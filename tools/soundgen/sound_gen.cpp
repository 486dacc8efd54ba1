#include "tools/soundgen/sound_gen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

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

// ---- the sample game's further music and its sound effects

namespace {

// A small fixed-seed generator: the build makes the same bytes every time.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  // Uniform in [-1, 1).
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }
  // Uniform in [0, 1).
  double Unit() { return 0.5 * (Next() + 1.0); }

 private:
  uint32_t state_;
};

int16_t ToSample(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

// Fills seconds of stereo sound from a function of the frame index giving
// (left, right) in -1..1.
platform::audio::Pcm Render(float seconds, uint32_t rate, const std::function<std::pair<double, double>(uint32_t)>& f) {
  platform::audio::Pcm pcm;
  pcm.rate = rate;
  const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  pcm.samples.resize(size_t{frames} * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto [l, r] = f(i);
    pcm.samples[2 * size_t{i}] = ToSample(l);
    pcm.samples[2 * size_t{i} + 1] = ToSample(r);
  }
  return pcm;
}

double Hz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A decaying tone burst: a click, a pluck or a chime.
double Ping(double t, double frequency, double decay) {
  return t < 0.0 ? 0.0 : std::sin(2.0 * kPi * frequency * t) * std::exp(-t * decay);
}

// A rising arpeggio ringing over its last chord.
platform::audio::Pcm MakeSting(const std::vector<double>& notes, double step, float seconds, uint32_t rate) {
  return Render(seconds, rate, [&](uint32_t i) {
    const double t = static_cast<double>(i) / rate;
    double l = 0.0, r = 0.0;
    for (size_t n = 0; n < notes.size(); ++n) {
      const double local = t - step * static_cast<double>(n);
      const double v = Ping(local, notes[n], 1.6) + 0.3 * Ping(local, 2.0 * notes[n], 3.0);
      l += v * (n % 2 == 0 ? 0.6 : 0.4);
      r += v * (n % 2 == 0 ? 0.4 : 0.6);
    }
    const double fade = std::min(1.0, (seconds - t) / 0.3);
    return std::make_pair(0.25 * l * fade, 0.25 * r * fade);
  });
}

// Seconds of noise shaped by a one-pole low pass (0..1, 1 = none) and an
// envelope of the time.
platform::audio::Pcm MakeNoise(uint32_t seed, double lowPass, float seconds, uint32_t rate,
                               const std::function<double(double)>& envelope) {
  Noise noise(seed);
  double l = 0.0, r = 0.0;
  return Render(seconds, rate, [&](uint32_t i) {
    const double t = static_cast<double>(i) / rate;
    l += lowPass * (noise.Next() - l);
    r += lowPass * (noise.Next() - r);
    const double e = envelope(t);
    return std::make_pair(l * e, r * e);
  });
}

// Seconds of a loop made from a longer sound: the part past the end is
// blended into the start, so the end runs on into the start without a
// jump.
platform::audio::Pcm Seamless(platform::audio::Pcm longer, float seconds, uint32_t rate) {
  const size_t frames = static_cast<size_t>(seconds * static_cast<float>(rate));
  const size_t overlap = longer.samples.size() / 2 - frames;
  for (size_t i = 0; i < overlap; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(overlap);
    for (size_t c = 0; c < 2; ++c) {
      const double head = longer.samples[2 * i + c], tail = longer.samples[2 * (frames + i) + c];
      longer.samples[2 * i + c] = static_cast<int16_t>(std::lround(head * w + tail * (1.0 - w)));
    }
  }
  longer.samples.resize(frames * 2);
  return longer;
}

const std::vector<std::pair<std::string, PieceSpec>>& Pieces() {
  static const std::vector<std::pair<std::string, PieceSpec>> pieces = {
      // Dm, Bb, F, C, slowly.
      {"menu_nocturne",
       {{{146.83, 174.61, 220.0}, {116.54, 146.83, 174.61}, {174.61, 220.0, 261.63}, {130.81, 164.81, 196.0}},
        4.0, 0.1, 0.18}},
      // C, Am, F, G: the cottage by day.
      {"cottage_theme",
       {{{130.81, 164.81, 196.0}, {110.0, 130.81, 164.81}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}},
        2.0, 0.25, 0.17}},
      // F, Dm, Bb, C: by the hearth.
      {"cottage_hearth",
       {{{174.61, 220.0, 261.63}, {146.83, 174.61, 220.0}, {116.54, 146.83, 174.61}, {130.81, 164.81, 196.0}},
        3.0, 0.15, 0.17}},
      // G, Em, C, D: the garden, brighter.
      {"garden_theme",
       {{{196.0, 246.94, 293.66}, {164.81, 196.0, 246.94}, {130.81, 164.81, 196.0}, {146.83, 185.0, 220.0}},
        2.0, 0.45, 0.15}},
      // Em, C, Am, B: searching the desk.
      {"search_theme",
       {{{164.81, 196.0, 246.94}, {130.81, 164.81, 196.0}, {110.0, 130.81, 164.81}, {123.47, 155.56, 185.0}},
        1.0, 0.3, 0.15}},
  };
  return pieces;
}

}  // namespace

platform::audio::Pcm MakePiece(const PieceSpec& spec, float seconds, uint32_t rate) {
  if (spec.chords.empty() || spec.chordSeconds <= 0.0) return {};
  return Render(seconds, rate, [&](uint32_t i) {
    const double t = static_cast<double>(i) / rate;
    const size_t chord = static_cast<size_t>(t / spec.chordSeconds) % spec.chords.size();
    const double within = std::fmod(t, spec.chordSeconds);
    const double env = std::min(1.0, within / 0.3) * (0.6 + 0.4 * std::exp(-within * 1.5));
    double left = 0.0, right = 0.0;
    for (int v = 0; v < 3; ++v) {
      const double f = spec.chords[chord][static_cast<size_t>(v)];
      const double s = std::sin(2.0 * kPi * f * t) + spec.brightness * 0.5 * std::sin(4.0 * kPi * f * t);
      left += s * (v == 0 ? 0.6 : 0.4);
      right += s * (v == 2 ? 0.6 : 0.4);
    }
    const double fade = std::min(1.0, (seconds - t) / 0.5);
    const double g = env * fade * spec.gain;
    return std::make_pair(left * g, right * g);
  });
}

const std::vector<std::string>& MusicNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, spec] : Pieces()) out.push_back(name);
    out.push_back("sting_found");
    out.push_back("sting_discovery");
    return out;
  }();
  return names;
}

platform::audio::Pcm MakeMusic(const std::string& name, uint32_t rate) {
  for (const auto& [piece, spec] : Pieces())
    if (piece == name) return MakePiece(spec, 16.0f, rate);
  if (name == "sting_found") return MakeSting({Hz(3), Hz(7), Hz(10), Hz(15)}, 0.15, 2.5f, rate);
  if (name == "sting_discovery") return MakeSting({Hz(-12), Hz(-8), Hz(-5), Hz(0), Hz(4)}, 0.22, 3.0f, rate);
  return {};
}

const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = {"hearth_crackle", "wind_day",  "crickets_night", "lamp_flicker",
                                                 "dial_ratchet",   "gravel_1",  "gravel_2",       "gravel_3",
                                                 "paper",          "bird_call", "owl_hoot",       "door_creak",
                                                 "clock_tick",     "footstep",  "thunder",        "ink_splash",
                                                 "music_box_c",    "music_box_d", "music_box_e", "music_box_f",
                                                 "music_box_g", "sticker_peel", "sticker_lift", "sticker_press",
                                                 "sticker_crumple", "stone_clack", "moss_rip", "well_chime",
                                                 "bomb_boom"};
  return names;
}

platform::audio::Pcm MakeEffect(const std::string& name, uint32_t rate) {
  if (name == "hearth_crackle") {
    // Soft rumble with pops at random moments; 4 s.
    Noise pops(7);
    std::vector<std::pair<double, double>> at;  // time, strength
    for (double t = 0.0; t < 3.95;) {
      at.push_back({t, 0.2 + 0.4 * pops.Unit()});
      t += 0.03 + 0.15 * pops.Unit();
    }
    platform::audio::Pcm rumble = MakeNoise(3, 0.01, 4.25f, rate, [](double) { return 2.5; });
    Noise grain(11);
    for (size_t i = 0; i < rumble.samples.size() / 2; ++i) {
      const double t = static_cast<double>(i) / rate;
      double pop = 0.0;
      for (const auto& [when, strength] : at)
        if (t >= when && t < when + 0.02) pop += strength * grain.Next() * std::exp(-(t - when) * 300.0);
      for (size_t c = 0; c < 2; ++c) {
        const double v = rumble.samples[2 * i + c] / 32767.0 + pop;
        rumble.samples[2 * i + c] = ToSample(v * 0.6);
      }
    }
    return Seamless(std::move(rumble), 4.0f, rate);
  }
  if (name == "wind_day")
    // Low-passed noise that swells once per loop.
    return Seamless(
        MakeNoise(5, 0.03, 4.25f, rate, [](double t) { return 1.2 * (0.55 + 0.45 * std::sin(2.0 * kPi * t / 4.0)); }),
        4.0f, rate);
  if (name == "crickets_night") {
    Noise air(13);
    return Render(4.0f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      // Three 20 ms pulses every half second.
      const double within = std::fmod(t, 0.5);
      const bool on = within < 0.12 && std::fmod(within, 0.04) < 0.02;
      const double chirp = on ? 0.25 * std::sin(2.0 * kPi * 4600.0 * t) : 0.0;
      const double hush = 0.02 * air.Next();
      return std::make_pair(chirp + hush, 0.8 * chirp + hush);
    });
  }
  if (name == "lamp_flicker")
    // A hum of whole cycles within the 2 s loop, fluttering 7 times a second.
    return Render(2.0f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double hum = std::sin(2.0 * kPi * 110.0 * t) + 0.5 * std::sin(2.0 * kPi * 220.0 * t) +
                         0.25 * std::sin(2.0 * kPi * 330.0 * t);
      const double v = 0.1 * hum * (1.0 + 0.15 * std::sin(2.0 * kPi * 7.0 * t));
      return std::make_pair(v, v);
    });
  if (name == "stone_clack")
    // Two stones knocked together: a short bright ping over a click of noise.
    return Render(0.25f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double v = 0.35 * Ping(t, 1900.0, 60.0) + 0.2 * Ping(t, 2900.0, 90.0);
      return std::make_pair(v, v);
    });
  if (name == "moss_rip")
    return MakeNoise(211u, 0.25, 0.35f, rate, [](double t) { return 0.9 * std::min(1.0, t / 0.03) * std::exp(-t * 9.0); });
  if (name == "well_chime")
    // A hint: a soft rising pair of notes.
    return Render(0.6f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double v = 0.25 * Ping(t, 880.0, 6.0) + (t > 0.15 ? 0.25 * Ping(t - 0.15, 1320.0, 6.0) : 0.0);
      return std::make_pair(v, v);
    });
  if (name == "bomb_boom")
    return MakeNoise(223u, 0.03, 0.9f, rate, [](double t) { return 1.4 * std::min(1.0, t / 0.004) * std::exp(-t * 5.0); });
  if (name == "clock_tick")
    // A tick and a lower tock each second; 2 s, so it loops on the beat.
    return Render(2.0f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double beat = std::fmod(t, 1.0);
      const double v = beat < 0.5 ? 0.35 * Ping(beat, 3200.0, 700.0) : 0.3 * Ping(beat - 0.5, 2400.0, 700.0);
      return std::make_pair(v, v);
    });
  if (name == "thunder")
    // A crack, then a low rumble rolling away over two seconds.
    return MakeNoise(89u, 0.02, 2.0f, rate, [](double t) {
      const double crack = 0.6 * std::exp(-t * 18.0);
      const double roll = (1.0 + 0.4 * std::sin(2.0 * kPi * 3.0 * t)) * std::exp(-t * 1.6);
      return 2.5 * std::min(1.0, t / 0.01) * (crack + roll);
    });
  if (name == "footstep")
    // A soft heel on wooden boards.
    return MakeNoise(71u, 0.08, 0.25f, rate, [](double t) {
      const double heel = std::exp(-t * 35.0) + 0.4 * (t > 0.05 ? std::exp(-(t - 0.05) * 40.0) : 0.0);
      return 1.6 * std::min(1.0, t / 0.004) * heel;
    });
  if (name == "dial_ratchet")
    return Render(0.96f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double v = 0.5 * Ping(std::fmod(t, 0.08), 2000.0, 900.0);
      return std::make_pair(v, v);
    });
  if (name == "gravel_1" || name == "gravel_2" || name == "gravel_3") {
    const uint32_t seed = static_cast<uint32_t>(name.back() - '0') * 101u;
    return MakeNoise(seed, 0.35, 0.3f, rate, [](double t) {
      const double crunch = std::exp(-t * 25.0) + 0.6 * (t > 0.08 ? std::exp(-(t - 0.08) * 30.0) : 0.0);
      return 1.2 * std::min(1.0, t / 0.005) * crunch;
    });
  }
  if (name == "ink_splash") {
    // A soft wet dab: dull noise that swells and dies within a fifth of a
    // second under a low drop in pitch, quiet enough to repeat for every
    // blob of a stroke.
    platform::audio::Pcm dab = MakeNoise(29, 0.08, 0.22f, rate, [](double t) {
      return 1.6 * std::min(1.0, t / 0.01) * std::exp(-t * 22.0);
    });
    for (size_t i = 0; i < dab.samples.size() / 2; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double drop = 0.18 * std::sin(2.0 * kPi * (220.0 * t - 300.0 * t * t)) * std::exp(-t * 30.0);
      for (size_t c = 0; c < 2; ++c) {
        const double v = dab.samples[i * 2 + c] / 32767.0 + drop;
        dab.samples[i * 2 + c] = static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32767.0);
      }
    }
    return dab;
  }
  if (name == "paper") {
    Noise noise(17);
    double last = 0.0;
    return Render(0.4f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double n = noise.Next();
      const double high = n - last;  // a crude high pass
      last = n;
      const double v = 0.35 * high * std::sin(kPi * t / 0.4) * (0.6 + 0.4 * std::sin(2.0 * kPi * 23.0 * t));
      return std::make_pair(v, v);
    });
  }
  if (name == "bird_call")
    return Render(0.6f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      double v = 0.0;
      for (const double start : {0.05, 0.3}) {
        const double local = t - start;
        if (local < 0.0 || local > 0.12) continue;
        // A rising sweep: the phase of a frequency going from 2.5 to 4 kHz.
        const double phase = 2.0 * kPi * (2500.0 * local + 0.5 * (1500.0 / 0.12) * local * local);
        v += 0.3 * std::sin(phase) * std::sin(kPi * local / 0.12);
      }
      return std::make_pair(0.8 * v, v);
    });
  if (name == "owl_hoot")
    return Render(1.4f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      double v = 0.0;
      for (const double start : {0.1, 0.8}) {
        const double local = t - start;
        if (local < 0.0 || local > 0.35) continue;
        v += 0.35 * std::sin(2.0 * kPi * 380.0 * local + 0.8 * std::sin(2.0 * kPi * 5.0 * local)) *
             std::sin(kPi * local / 0.35);
      }
      return std::make_pair(v, 0.9 * v);
    });
  if (name == "door_creak")
    return Render(1.2f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      // A bending saw tone: the phase of a frequency falling from 180 to 120 Hz.
      const double phase = 180.0 * t - 25.0 * t * t;
      const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
      const double v = 0.18 * saw * std::sin(kPi * t / 1.2) * (0.7 + 0.3 * std::sin(2.0 * kPi * 9.0 * t));
      return std::make_pair(v, v);
    });
  // The sticker book: a sticker peeled off its sheet (a rising papery
  // rip), lifted from the page (a short soft tick), pressed down (a dull
  // pat) and crumpled away (a burst of crackles falling quiet).
  if (name == "sticker_peel")
    return MakeNoise(41u, 0.25, 0.3f, rate, [](double t) {
      return 1.4 * std::min(1.0, t / 0.02) * (0.4 + 2.0 * t) * std::exp(-std::max(0.0, t - 0.22) * 40.0);
    });
  if (name == "sticker_lift")
    return MakeNoise(43u, 0.4, 0.4f, rate, [](double t) { return 1.2 * std::min(1.0, t / 0.003) * std::exp(-t * 45.0); });
  if (name == "sticker_press")
    return MakeNoise(47u, 0.05, 0.25f, rate, [](double t) { return 1.8 * std::min(1.0, t / 0.004) * std::exp(-t * 30.0); });
  if (name == "sticker_crumple") {
    Noise crackle(53);
    std::vector<double> at;
    for (double t = 0.0; t < 0.5; t += 0.015 + 0.04 * crackle.Unit()) at.push_back(t);
    Noise grain(59);
    return Render(0.6f, rate, [&](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      double v = 0.0;
      for (const double when : at)
        if (t >= when && t < when + 0.012) v += 0.5 * grain.Next() * std::exp(-(t - when) * 250.0);
      v *= std::exp(-t * 3.0);
      return std::make_pair(v, 0.9 * v);
    });
  }
  // The study's music box: a comb tooth plucked for each note from C5 to
  // G5, a bright strike over a ringing fundamental that fades within a
  // second and a half, so a tune's steps never blur into each other.
  static const std::pair<const char*, int> kCombTeeth[] = {
      {"music_box_c", 3}, {"music_box_d", 5}, {"music_box_e", 7}, {"music_box_f", 8}, {"music_box_g", 10}};
  for (const auto& [tooth, semitones] : kCombTeeth) {
    if (name != tooth) continue;
    const double f = Hz(semitones);
    return Render(1.5f, rate, [f, rate](uint32_t i) {
      const double t = static_cast<double>(i) / rate;
      const double v = 0.45 * Ping(t, f, 3.5) + 0.18 * Ping(t, 3.0 * f, 9.0) + 0.08 * Ping(t, 5.4 * f, 20.0);
      const double fade = std::min(1.0, (1.5 - t) / 0.2);
      return std::make_pair(v * fade, 0.92 * v * fade);
    });
  }
  return {};
}

// ---- the voice-overs

namespace {

// A spoken phrase: its start and end in seconds of the voice-over.
struct Phrase {
  double start;
  double end;
};

struct VoiceSpec {
  std::vector<Phrase> phrases;
  float seconds;
  double pitch;  // Hz at the start of a phrase
};

const VoiceSpec* FindVoice(const std::string& name) {
  // The keeper's note: two lines (the subtitles "keeper_note" follow them);
  // the lamp's question: one.
  static const VoiceSpec keeperNote{{{0.15, 2.3}, {2.7, 4.85}}, 5.2f, 118.0};
  static const VoiceSpec lampQuestion{{{0.1, 1.9}}, 2.2f, 126.0};
  if (name == "keeper_note") return &keeperNote;
  if (name == "vo_lamp_question") return &lampQuestion;
  // The pantry's customers, each telling its clue in a voice of its own.
  static const VoiceSpec honeyClue{{{0.1, 1.7}}, 2.0f, 190.0};
  static const VoiceSpec loafClue{{{0.1, 1.8}}, 2.1f, 110.0};
  static const VoiceSpec teaClue{{{0.1, 2.0}}, 2.3f, 150.0};
  if (name == "vo_honey_jar_clue_1") return &honeyClue;
  if (name == "vo_bread_loaf_clue_1") return &loafClue;
  if (name == "vo_tea_tin_clue_1") return &teaClue;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& VoiceNames() {
  static const std::vector<std::string> names = {"keeper_note", "vo_lamp_question", "vo_honey_jar_clue_1",
                                                 "vo_bread_loaf_clue_1", "vo_tea_tin_clue_1"};
  return names;
}

platform::audio::Pcm MakeVoice(const std::string& name, uint32_t rate) {
  const VoiceSpec* spec = FindVoice(name);
  if (!spec) return {};
  constexpr double kSyllable = 0.19;
  // The vowels' two formants (Hz), taken in turn.
  static const double kFormants[][2] = {{700, 1200}, {400, 2000}, {550, 900}, {300, 2300}, {650, 1700}};
  double phase = 0.0;
  return Render(spec->seconds, rate, [&](uint32_t i) {
    const double t = static_cast<double>(i) / rate;
    const Phrase* phrase = nullptr;
    for (const Phrase& p : spec->phrases)
      if (t >= p.start && t < p.end) phrase = &p;
    if (!phrase) return std::make_pair(0.0, 0.0);
    const double local = t - phrase->start;
    // The pitch falls gently over a phrase, with a little wobble.
    const double f0 = spec->pitch * (1.0 - 0.12 * local / (phrase->end - phrase->start)) *
                      (1.0 + 0.02 * std::sin(2.0 * kPi * 5.5 * t));
    phase += f0 / rate;
    const int syllable = static_cast<int>(local / kSyllable);
    const double within = std::fmod(local, kSyllable) / kSyllable;
    const double* formant = kFormants[syllable % 5];
    // Each syllable swells and fades; the phrase fades in and out.
    const double envelope = std::sin(kPi * within) * std::min(1.0, std::min(local, phrase->end - t) * 20.0);
    double v = 0.0;
    for (int h = 1; h <= 24; ++h) {
      const double f = f0 * h;
      const double weight = std::exp(-std::pow((f - formant[0]) / 180.0, 2.0)) +
                            0.6 * std::exp(-std::pow((f - formant[1]) / 260.0, 2.0)) + 0.15 / h;
      v += weight * std::sin(2.0 * kPi * phase * h);
    }
    v *= 0.16 * envelope;
    return std::make_pair(v, v);
  });
}

}  // namespace soundgen
