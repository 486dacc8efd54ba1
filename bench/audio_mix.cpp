// How much faster than real time the sound layer decodes and mixes 32
// voices, Ogg Vorbis streams from disk and sample channels at several
// pitches, rendered through OpenAL Soft's loopback device. The arguments are
// the number of streams and of sample channels: 4 + 28 is what the game
// plays at its busiest (the music, the music fading out, a voice-over and a
// video's sound beside the effects); 16 + 16 and 0 + 32 show what decoding
// and mixing cost on their own. The counter "audio_x" is seconds of audio
// per second of CPU; the goal is at least 100, so sound never costs a frame.

#include <benchmark/benchmark.h>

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

void MixVoices(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / "pz2_bench_audio").string();
  std::filesystem::create_directories(folder);
  const std::string music = folder + "/piece.ogg";
  if (!pa::WriteSoundFile(music, soundgen::MakeThemePiece(10.0f, 44100), pa::SoundFileKind::kOggVorbis)) {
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
    system->ChannelSetAttribute(s, pa::kAttribFreq, 44100.0f * (0.8f + 0.025f * static_cast<float>(i)));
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

}  // namespace

BENCHMARK(MixVoices)
    ->Args({4, 28})
    ->Args({16, 16})
    ->Args({0, 32})
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::RunFor<1000>);

int main(int argc, char** argv) {
  bench::InitializeBenchmarks(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
