// How much faster than real time the sound layer decodes and mixes 32
// voices, Ogg Vorbis streams from disk and sample channels at several
// pitches, rendered through OpenAL Soft's loopback device. The arguments are
// the number of streams and of sample channels: 4 + 28 is what the game
// plays at its busiest (the music, the music fading out, a voice-over and a
// video's sound beside the effects); 16 + 16 and 0 + 32 show what decoding
// and mixing cost on their own. The counter "audio_x" is seconds of audio
// per second of CPU; the goal is at least 100, so sound never costs a frame.
// Beside them, VorbisAlone decodes with libvorbisfile alone what the
// streams of one second of the mix decode (each stream at its pitch), so
// that what the mix adds to the decoding shows: with MixVoices/0/32 (the
// mixing of 32 voices without decoding) it accounts for the mix's time.

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/smoke.h"
#include "platform/audio/openal_sound_system.h"
#include "platform/audio/sound_writer.h"
#include "tools/soundgen/sound_gen.h"

namespace pa = platform::audio;

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The streams' rate against the output's: the pitch the mix plays stream i
// at.
float StreamPitch(int i) { return 0.8f + 0.025f * static_cast<float>(i); }

std::string MusicFolder() { return (std::filesystem::temp_directory_path() / "pz2_bench_audio").string(); }

// The streams' music, written to a scratch folder; empty when it cannot be.
std::string WriteMusic() {
  const std::string folder = MusicFolder();
  std::filesystem::create_directories(folder);
  const std::string music = folder + "/piece.ogg";
  if (!pa::WriteSoundFile(music, soundgen::MakeThemePiece(10.0f, 44100), pa::SoundFileKind::kOggVorbis)) return {};
  return music;
}

void MixVoices(benchmark::State& state) {
  const std::string folder = MusicFolder();
  const std::string music = WriteMusic();
  if (music.empty()) {
    state.SkipWithError("cannot write the Ogg piece");
    return;
  }
  std::string click;
  pa::WriteSoundBytes(click, soundgen::MakeTone(660.0f, 1.0f, 0.3f, 44100), pa::SoundFileKind::kOggVorbis);

  auto system = pa::CreateLoopbackSoundSystem();
  if (!system->Init(-1, 44100)) {
    state.SkipWithError("no loopback device");
    return;
  }
  const pa::Handle sample = system->SampleLoad(click.data(), static_cast<uint32_t>(click.size()), 32, pa::kSampleLoop);
  const int kStreams = static_cast<int>(state.range(0));
  const int kSamples = static_cast<int>(state.range(1));
  for (int i = 0; i < kStreams; ++i) {
    const pa::Handle s = system->StreamCreateFile(music, pa::kSampleLoop);
    system->ChannelSetAttribute(s, pa::kAttribVol, 0.05f);
    system->ChannelSetAttribute(s, pa::kAttribFreq, 44100.0f * StreamPitch(i));
    system->ChannelPlay(s, false);
  }
  for (int i = 0; i < kSamples; ++i) {
    const pa::Handle c = system->SampleGetChannel(sample, false);
    system->ChannelSetAttribute(c, pa::kAttribVol, 0.05f);
    system->ChannelSetAttribute(c, pa::kAttribFreq, 44100.0f * (0.5f + 0.05f * static_cast<float>(i)));
    system->ChannelPlay(c, true);
  }
  constexpr uint32_t kFrames = 44100;  // one second of sound per iteration
  std::vector<float> out(size_t{kFrames} * 2);
  double cpu = 0.0;
  double seconds = 0.0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    system->Render(out.data(), kFrames);
    cpu += CpuSeconds() - start;
    seconds += 1.0;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = kStreams + kSamples;
  state.counters["audio_x"] = cpu > 0.0 ? seconds / cpu : 0.0;
  system->Free();
  std::filesystem::remove_all(folder);
}

// libvorbisfile alone on the same file: per iteration, what each of the
// streams of one second of the mix decodes, going round at the end.
void VorbisAlone(benchmark::State& state) {
  const std::string folder = MusicFolder();
  const std::string music = WriteMusic();
  const int kStreams = static_cast<int>(state.range(0));
  std::vector<OggVorbis_File> files(static_cast<size_t>(kStreams));
  int opened = 0;
  for (OggVorbis_File& f : files) {
    if (music.empty() || ov_fopen(music.c_str(), &f) != 0) break;
    ++opened;
  }
  if (opened < kStreams) {
    for (int i = 0; i < opened; ++i) ov_clear(&files[static_cast<size_t>(i)]);
    state.SkipWithError("cannot write or open the Ogg piece");
    return;
  }
  double cpu = 0.0;
  double seconds = 0.0;
  float sink = 0.0f;
  for (auto _ : state) {
    const double start = CpuSeconds();
    for (int i = 0; i < kStreams; ++i) {
      OggVorbis_File& f = files[static_cast<size_t>(i)];
      long left = static_cast<long>(44100.0f * StreamPitch(i));
      for (int turns = 0; left > 0 && turns < 4;) {
        float** pcm = nullptr;
        int link = 0;
        const long n = ov_read_float(&f, &pcm, static_cast<int>(std::min(left, 4096L)), &link);
        if (n > 0) {
          sink += pcm[0][0];
          left -= n;
        } else {
          // The end (or a hole): round again, a few times at most.
          if (n != OV_HOLE) ov_pcm_seek(&f, 0);
          ++turns;
        }
      }
    }
    cpu += CpuSeconds() - start;
    seconds += 1.0;
    benchmark::DoNotOptimize(sink);
  }
  state.counters["streams"] = kStreams;
  state.counters["audio_x"] = cpu > 0.0 ? seconds / cpu : 0.0;
  for (OggVorbis_File& f : files) ov_clear(&f);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(MixVoices)
    ->Args({4, 28})
    ->Args({16, 16})
    ->Args({0, 32})
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::RunFor<1000>);
BENCHMARK(VorbisAlone)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Apply(bench::RunFor<1000>);

int main(int argc, char** argv) {
  bench::InitializeBenchmarks(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
