// Decoding speed of the clip player against a bare libtheora loop over the
// same 640x360 clip of 120 frames (made at start by the clip maker's
// encoder, without sound, into a temporary file).
//
// The player: open the clip, take every frame through its queue (decoded
// and converted to 0xFFRRGGBB on the worker thread), destroy it.
// The bare loop: read the file through libogg, th_decode_packetin and
// th_decode_ycbcr_out for every frame, plus the same YUV to XRGB
// conversion into a buffer of the same power-of-two stride, for fairness.
// Both count wall time. The machine may be busy with other work whose load
// comes and goes, so the ratio is taken from a third, paired run: each
// iteration decodes the clip four times, player and bare loop in the order
// A B B A (the next iteration B A A B), and the verdict is the ratio of the
// totals, beside the trimmed mean of the per-iteration ratios (goal: at
// least 0.9). A median of single pairs taken in alternating order landed in
// one of two modes: the side run second in a pair finds the clip's pages
// and the decoder's tables warm, so the pairs with the player first and the
// pairs with it second form two groups, and which one the median falls in
// depends on one pair more or less.

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "bench/smoke.h"
#include "platform/video/clip.h"
#include "platform/video/video_manager.h"
#include "platform/video/yuv.h"
#include "tools/clipmaker/clip_encoder.h"

namespace {

constexpr int kWidth = 640, kHeight = 360, kFrames = 120, kStride = 1024;

class BenchClip {
 public:
  BenchClip() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pz2bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    clipmaker::ClipRecipe recipe;
    recipe.width = kWidth;
    recipe.height = kHeight;
    recipe.frames = kFrames;
    recipe.fpsNumerator = 30;
    recipe.keyframeInterval = 64;
    recipe.pagePerFrame = false;
    std::string error;
    const std::string path = dir_ + "/bench.ogv";
    if (clipmaker::WriteClip(recipe, path, &error))
      path_ = path;
    else
      std::fprintf(stderr, "cannot make the bench clip: %s\n", error.c_str());
  }
  ~BenchClip() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string dir_, path_;
};

const std::string& ClipPath() {
  static BenchClip clip;
  return clip.Path();
}

struct Rate {
  double frames = 0, seconds = 0;
  double Fps() const { return seconds > 0 ? frames / seconds : 0; }
};
Rate g_player, g_bare;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Plays the clip once through the player, taking every frame from its
// queue; the frames taken, or -1 when it cannot be opened.
int PlayOnce(platform::video::VideoManager& manager, uint32_t* sum) {
  using namespace platform::video;
  Clip* clip = manager.CreateClip(ClipPath());
  if (!clip) return -1;
  int frames = 0;
  for (;;) {
    if (const Frame* f = clip->PeekFrame()) {
      *sum += f->Pixels()[(frames % kHeight) * kStride + frames % kWidth];
      clip->PopFrame();
      ++frames;
      continue;
    }
    if (clip->IsEof() && clip->ReadyFrames() == 0) break;
    clip->WaitForFrames(1, 10000);
  }
  manager.DestroyClip(clip);
  return frames;
}

void BM_ClipPlayer(benchmark::State& state) {
  if (ClipPath().empty()) return state.SkipWithError("no clip");
  platform::video::VideoManager manager;
  Rate rate;
  uint32_t sum = 0;
  for (auto _ : state) {
    const double start = Now();
    const int frames = PlayOnce(manager, &sum);
    if (frames < 0) return state.SkipWithError("the player cannot open the clip");
    rate.seconds += Now() - start;
    rate.frames += frames;
    if (frames != kFrames) return state.SkipWithError("the player lost frames");
  }
  benchmark::DoNotOptimize(sum);
  g_player = rate;
  state.counters["fps"] = rate.Fps();
}

// The plain decoding loop the player is measured against.
int DecodeBare(const std::string& path, std::vector<uint32_t>* pixels, uint32_t* sum) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return -1;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream;
  bool haveStream = false;
  th_info info;
  th_comment comment;
  th_info_init(&info);
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  th_dec_ctx* dec = nullptr;
  int headers = 0, frames = 0;
  ogg_page page;
  ogg_packet op;
  for (;;) {
    while (ogg_sync_pageout(&sync, &page) != 1) {
      char* buffer = ogg_sync_buffer(&sync, 16384);
      const size_t n = std::fread(buffer, 1, 16384, file);
      if (n == 0) goto done;
      ogg_sync_wrote(&sync, static_cast<long>(n));
    }
    if (!haveStream) {
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      haveStream = true;
    }
    if (ogg_stream_pagein(&stream, &page) != 0) continue;
    while (ogg_stream_packetout(&stream, &op) == 1) {
      if (headers < 3) {
        if (th_decode_headerin(&info, &comment, &setup, &op) <= 0) goto done;
        if (++headers == 3) dec = th_decode_alloc(&info, setup);
        continue;
      }
      if (th_decode_packetin(dec, &op, nullptr) < 0) continue;
      th_ycbcr_buffer buffer;
      th_decode_ycbcr_out(dec, buffer);
      platform::video::YuvImage image;
      for (int i = 0; i < 3; ++i) image.planes[i] = {buffer[i].data, buffer[i].stride};
      platform::video::YuvToXrgb(image, static_cast<int>(info.pic_x), static_cast<int>(info.pic_y),
                                 static_cast<int>(info.pic_width), static_cast<int>(info.pic_height),
                                 pixels->data(), kStride);
      *sum += (*pixels)[(frames % kHeight) * kStride + frames % kWidth];
      ++frames;
    }
  }
done:
  if (dec) th_decode_free(dec);
  if (setup) th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
  if (haveStream) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  std::fclose(file);
  return frames;
}

void BM_BareTheora(benchmark::State& state) {
  if (ClipPath().empty()) return state.SkipWithError("no clip");
  std::vector<uint32_t> pixels(size_t(kStride) * kHeight);
  Rate rate;
  uint32_t sum = 0;
  for (auto _ : state) {
    const double start = Now();
    const int frames = DecodeBare(ClipPath(), &pixels, &sum);
    rate.seconds += Now() - start;
    rate.frames += frames;
    if (frames != kFrames) return state.SkipWithError("the bare loop lost frames");
  }
  benchmark::DoNotOptimize(sum);
  g_bare = rate;
  state.counters["fps"] = rate.Fps();
}

// Player and bare loop back to back under the same load, A B B A.
struct PairTotals {
  double player = 0, bare = 0;
  std::vector<double> ratios;  // bare time over player time, per iteration
  std::vector<double> playerFirst, bareFirst;  // single pairs by their order
};
PairTotals g_pairs;

void BM_PlayerVsBare(benchmark::State& state) {
  if (ClipPath().empty()) return state.SkipWithError("no clip");
  platform::video::VideoManager manager;
  std::vector<uint32_t> pixels(size_t(kStride) * kHeight);
  uint32_t sum = 0;
  bool playerFirst = true;
  for (auto _ : state) {
    double player = 0, bare = 0, lastPlayer = 0, lastBare = 0;
    for (int i = 0; i < 4; ++i) {
      // A B B A: the player in turns 0 and 3 when it goes first.
      const bool isPlayer = (i == 0 || i == 3) == playerFirst;
      const double start = Now();
      const int frames = isPlayer ? PlayOnce(manager, &sum) : DecodeBare(ClipPath(), &pixels, &sum);
      const double seconds = Now() - start;
      if (frames != kFrames) return state.SkipWithError("a decoder lost frames");
      (isPlayer ? player : bare) += seconds;
      (isPlayer ? lastPlayer : lastBare) = seconds;
      if (i == 1) (playerFirst ? g_pairs.playerFirst : g_pairs.bareFirst).push_back(lastBare / lastPlayer);
    }
    playerFirst = !playerFirst;
    g_pairs.player += player;
    g_pairs.bare += bare;
    g_pairs.ratios.push_back(bare / player);
  }
  benchmark::DoNotOptimize(sum);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

BENCHMARK(BM_BareTheora)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<2000>);
BENCHMARK(BM_ClipPlayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<2000>);
BENCHMARK(BM_PlayerVsBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::RunFor<4000>);

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeBenchmarks(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_player.Fps() > 0 && g_bare.Fps() > 0) {
    std::printf("clip player %.1f frames/s, bare libtheora loop %.1f frames/s (both with YUV to XRGB)\n",
                g_player.Fps(), g_bare.Fps());
    std::printf("ratio player / bare, separate runs: %.3f\n", g_player.Fps() / g_bare.Fps());
  }
  if (!g_pairs.ratios.empty()) {
    std::printf("first pair of each iteration, median bare / player: player first %.3f (%zu), bare first %.3f (%zu)\n",
                Median(g_pairs.playerFirst), g_pairs.playerFirst.size(), Median(g_pairs.bareFirst),
                g_pairs.bareFirst.size());
    const double totals = g_pairs.bare / g_pairs.player;
    std::printf("ratio player / bare speed, %zu iterations of A B B A: totals %.3f, trimmed mean %.3f (goal >= 0.9) %s\n",
                g_pairs.ratios.size(), totals, bench::TrimmedMean(g_pairs.ratios), totals >= 0.9 ? "MET" : "NOT MET");
  }
  return 0;
}
