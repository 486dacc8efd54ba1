// The clip player: decoding clips the encoder made, the frame buffers, the
// clip clock with its frame queue, seeking, looping and the manager.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/common/temp_dir.h"
#include "video_helpers.h"

namespace {

using clipmaker::ClipRecipe;
using platform::video::ChromaLayout;
using namespace video_test;

// Compression keeps flat colour close; bar edges are not sampled.
constexpr int kTolerance = 24;

ClipRecipe Recipe(int w, int h, int frames) {
  ClipRecipe recipe;
  recipe.width = w;
  recipe.height = h;
  recipe.frames = frames;
  recipe.quality = 63;
  return recipe;
}

TEST(VideoClip, DecodesEveryFrameOfThePattern) {
  struct Case {
    const char* what;
    int w, h;
    ChromaLayout layout;
    bool pagePerFrame;
    clipmaker::Pattern pattern;
  };
  const Case cases[] = {
      {"420", 64, 48, ChromaLayout::k420, true, clipmaker::Pattern::kBars},
      {"422", 64, 48, ChromaLayout::k422, true, clipmaker::Pattern::kBars},
      {"444", 64, 48, ChromaLayout::k444, true, clipmaker::Pattern::kBars},
      // Several frames to a page: their numbers come from the page's end.
      {"packed pages", 64, 48, ChromaLayout::k420, false, clipmaker::Pattern::kBars},
      // A picture smaller than the coded frame and placed inside it.
      {"cropped", 60, 44, ChromaLayout::k420, true, clipmaker::Pattern::kBars},
      {"solid", 32, 32, ChromaLayout::k444, false, clipmaker::Pattern::kSolid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClipRecipe recipe = Recipe(c.w, c.h, 20);
    recipe.layout = c.layout;
    recipe.pagePerFrame = c.pagePerFrame;
    recipe.pattern = c.pattern;
    recipe.keyframeInterval = 8;
    VideoManager manager;
    std::string error;
    Clip* clip = manager.CreateClipFromMemory("clip.ogv", Encode(recipe), ClipOptions(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Layout(), c.layout);
    EXPECT_EQ(clip->FrameCount(), 20);
    const Playback p = PlayThrough(manager, clip, 100, [&](const Frame& f) {
      ExpectFrameShows(recipe, *clip, f, f.Number(), kTolerance);
    });
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.numbers, Sequence(0, 20));
    EXPECT_EQ(clip->DisplayedFrames(), 20);
    EXPECT_EQ(clip->DroppedFrames(), 0);
    EXPECT_FALSE(clip->HasError()) << clip->Error();
  }
}

TEST(VideoClip, SizesAndStrideRules) {
  struct Case {
    int w, h;
    bool alpha;
    bool pow2;
    int width, stride;
  };
  const Case cases[] = {
      {64, 48, false, true, 64, 64},   {60, 44, false, true, 60, 64},   {100, 20, false, true, 100, 128},
      {17, 16, false, true, 17, 32},   {100, 20, false, false, 100, 100}, {40, 16, true, true, 80, 128},
      {40, 16, true, false, 80, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.alpha ? " alpha" : "") << " pow2 " << c.pow2);
    ClipRecipe recipe = Recipe(c.w, c.h, 3);
    recipe.alpha = c.alpha;
    recipe.fpsNumerator = 30000;
    recipe.fpsDenominator = 1001;
    ClipOptions options;
    options.powerOfTwoStride = c.pow2;
    options.precachedFrames = 2;
    VideoManager manager;
    Clip* clip = manager.CreateClipFromMemory("c.ogv", Encode(recipe), options);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Width(), c.width);
    EXPECT_EQ(clip->Height(), c.h);
    EXPECT_EQ(clip->Stride(), c.stride);
    EXPECT_NEAR(clip->Fps(), 29.97, 0.001);
    EXPECT_NEAR(clip->Duration(), 3 * 1001.0 / 30000, 1e-9);
    EXPECT_EQ(clip->QueueCapacity(), 2);
    ASSERT_TRUE(clip->WaitForFrames(1, kWaitMs));
    const Frame* f = clip->PeekFrame();
    ASSERT_NE(f, nullptr);
    for (int y = 0; y < c.h; ++y)
      for (int x = c.width; x < c.stride; ++x) ASSERT_EQ(f->Pixels()[y * c.stride + x], 0u) << x << "," << y;
  }
}

TEST(VideoClip, ReusedFrameBuffersKeepTheirPaddingClear) {
  // A destroyed clip's buffers go to the next clip of the same buffer size,
  // which may be narrower, or laid out with another stride.
  struct Case {
    const char* what;
    int firstW, firstH, nextW, nextH, nextStride;
  };
  const Case cases[] = {
      {"narrower, same stride", 100, 20, 70, 20, 128},
      {"same size, other stride", 100, 20, 40, 40, 64},
      {"same clip again", 70, 20, 70, 20, 128},
  };
  VideoManager manager;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 2; ++round) {
      Clip* first = manager.CreateClipFromMemory("first", Encode(Recipe(c.firstW, c.firstH, 4)));
      ASSERT_NE(first, nullptr);
      ASSERT_TRUE(first->WaitUntilIdle(kWaitMs));
      manager.DestroyClip(first);
      Clip* next = manager.CreateClipFromMemory("next", Encode(Recipe(c.nextW, c.nextH, 4)));
      ASSERT_NE(next, nullptr);
      ASSERT_EQ(next->Stride(), c.nextStride);
      for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(next->WaitForFrames(1, kWaitMs));
        const Frame* f = next->PeekFrame();
        EXPECT_EQ(f->Number(), i);
        for (int y = 0; y < c.nextH; ++y)
          for (int x = c.nextW; x < c.nextStride; ++x)
            ASSERT_EQ(f->Pixels()[y * c.nextStride + x], 0u) << x << "," << y;
        next->PopFrame();
      }
      manager.DestroyClip(next);
      if (round == 0) manager.ReleaseSpareFrames();
    }
    manager.ReleaseSpareFrames();
  }
}

TEST(VideoClip, ClockMovesOnlyWhenAdvancedAndNotPaused) {
  ClipRecipe recipe = Recipe(32, 16, 12);  // 12 frames at 12 per second
  VideoManager manager;
  Clip* clip = manager.CreateClipFromMemory("c.ogv", Encode(recipe));
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->WaitUntilIdle(kWaitMs));
  EXPECT_EQ(clip->ReadyFrames(), clip->QueueCapacity());
  EXPECT_DOUBLE_EQ(clip->Time(), 0.0);

  // Frame 0 is due at once; frame 1 only at 1/12 s.
  Frame* f = clip->NextDueFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Number(), 0);
  EXPECT_EQ(clip->NextDueFrame(), f);  // stays first until removed
  clip->PopFrame();
  EXPECT_EQ(clip->NextDueFrame(), nullptr);
  EXPECT_EQ(clip->DisplayedFrames(), 1);

  clip->Pause();
  EXPECT_TRUE(clip->IsPaused());
  manager.Tick(1.0);
  clip->Advance(1.0);
  EXPECT_DOUBLE_EQ(clip->Time(), 0.0);
  EXPECT_EQ(clip->NextDueFrame(), nullptr);

  clip->Resume();
  EXPECT_FALSE(clip->IsPaused());
  clip->Advance(0.5 / 12);
  EXPECT_EQ(clip->NextDueFrame(), nullptr);
  manager.Tick(0.5 / 12);
  EXPECT_NEAR(clip->Time(), 1.0 / 12, 1e-12);
  f = clip->NextDueFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Number(), 1);
  EXPECT_NEAR(f->Time(), 1.0 / 12, 1e-12);
  clip->PopFrame();

  // Time until the next frame jumps the clock to it.
  ASSERT_TRUE(clip->WaitUntilIdle(kWaitMs));
  EXPECT_NEAR(clip->UpdateToNextFrame(), 1.0 / 12, 1e-9);
  EXPECT_NEAR(clip->Time(), 2.0 / 12, 1e-9);
  f = clip->NextDueFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Number(), 2);
  // A frame already due leaves nothing to wait for.
  EXPECT_EQ(clip->UpdateToNextFrame(), 0.0);
}

TEST(VideoClip, FramesMoreThanATenthLateAreDropped) {
  ClipRecipe recipe = Recipe(32, 16, 12);
  VideoManager manager;
  ClipOptions options;
  options.precachedFrames = 10;
  Clip* clip = manager.CreateClipFromMemory("c.ogv", Encode(recipe), options);
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->WaitUntilIdle(kWaitMs));
  ASSERT_EQ(clip->ReadyFrames(), 10);
  // The first frame after opening is shown however late it is.
  manager.Tick(0.5);
  Frame* f = clip->NextDueFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Number(), 0);
  clip->PopFrame();
  // At 0.5 s frames 1..4 (up to 0.333 s) are over 0.1 s late; frame 5
  // (0.417 s) is not.
  f = clip->NextDueFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Number(), 5);
  EXPECT_EQ(clip->DroppedFrames(), 4);
  clip->PopFrame();
  f = clip->NextDueFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Number(), 6);  // exactly due
  clip->PopFrame();
  EXPECT_EQ(clip->NextDueFrame(), nullptr);
  EXPECT_EQ(clip->DisplayedFrames(), 3);
}

TEST(VideoClip, EndIsReachedOnceAndRestartPlaysAgain) {
  ClipRecipe recipe = Recipe(32, 16, 6);
  VideoManager manager;
  Clip* clip = manager.CreateClipFromMemory("c.ogv", Encode(recipe));
  ASSERT_NE(clip, nullptr);
  Playback p = PlayThrough(manager, clip, 30, [](const Frame&) {}, /*stopAtEnd=*/false);
  EXPECT_EQ(p.numbers, Sequence(0, 6));
  EXPECT_EQ(p.ends, 1);
  EXPECT_TRUE(clip->IsEof());
  EXPECT_GT(clip->Time(), clip->Duration());  // a clip that does not loop keeps its clock running

  // A short clip may be read to its end again at once; it has not ended
  // while its frames wait.
  clip->Restart();
  EXPECT_FALSE(clip->IsEof() && clip->ReadyFrames() == 0);
  EXPECT_EQ(clip->Time(), 0.0);
  p = PlayThrough(manager, clip, 30);
  EXPECT_TRUE(p.finished);
  EXPECT_EQ(p.numbers, Sequence(0, 6));

  // Restarting half-way empties the queue and starts from frame 0.
  clip->Restart();
  p = PlayThrough(manager, clip, 3, [](const Frame&) {}, false);
  EXPECT_EQ(p.numbers, Sequence(0, 3));
  clip->Restart();
  p = PlayThrough(manager, clip, 30);
  EXPECT_EQ(p.numbers, Sequence(0, 6));
  EXPECT_EQ(clip->DisplayedFrames(), 21);
}

TEST(VideoClip, LoopingStartsOverWithoutEnding) {
  ClipRecipe recipe = Recipe(32, 16, 5);
  recipe.keyframeInterval = 2;
  VideoManager manager;
  Clip* clip = manager.CreateClipFromMemory("c.ogv", Encode(recipe));
  ASSERT_NE(clip, nullptr);
  clip->SetLooping(true);
  EXPECT_TRUE(clip->IsLooping());
  double latest = 0.0;
  const Playback p = PlayThrough(manager, clip, 17, [&](const Frame& f) {
    EXPECT_LT(clip->Time(), clip->Duration());
    latest = f.Time();
    ExpectFrameShows(recipe, *clip, f, f.Number(), kTolerance);
  });
  EXPECT_FALSE(p.finished);
  EXPECT_EQ(p.ends, 0);
  std::vector<int> want;
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 5; ++i) want.push_back(i);
  want.push_back(0);
  want.push_back(1);
  EXPECT_EQ(p.numbers, want);
  EXPECT_EQ(clip->DroppedFrames(), 0);
  EXPECT_NEAR(latest, 1.0 / 12, 1e-9);  // frame 1 of the fourth pass, on the clock's own terms

  // Looping switched off: the pass under way is the last one.
  clip->SetLooping(false);
  const Playback rest = PlayThrough(manager, clip, 30);
  EXPECT_TRUE(rest.finished);
  EXPECT_EQ(rest.numbers, Sequence(2, 3));
}

TEST(VideoClip, SeekLandsOnTheFrameOfTheTime) {
  // Keyframes every 4 frames: most targets need frames decoded before them.
  ClipRecipe recipe = Recipe(64, 32, 24);
  recipe.keyframeInterval = 4;
  recipe.pagePerFrame = false;
  VideoManager manager;
  Clip* clip = manager.CreateClipFromMemory("c.ogv", Encode(recipe));
  ASSERT_NE(clip, nullptr);
  struct Case {
    double seconds;
    int frame;
  };
  const Case cases[] = {{0.0, 0}, {3.0 / 12, 3}, {4.0 / 12, 4}, {5.5 / 12, 5}, {13.2 / 12, 13},
                        {1.0, 12}, {23.0 / 12, 23}, {5.0, 23}, {-1.0, 0}, {0.1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    clip->Seek(c.seconds);
    EXPECT_NEAR(clip->Time(), std::clamp(c.seconds, 0.0, clip->Duration()), 1e-12);
    ASSERT_TRUE(clip->WaitUntilIdle(kWaitMs));
    Frame* f = clip->NextDueFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Number(), c.frame);
    ExpectFrameShows(recipe, *clip, *f, c.frame, kTolerance);
    clip->PopFrame();
    // The frames after it follow in order.
    if (c.frame + 1 < 24) {
      clip->Advance(1.0 / 12);
      f = clip->NextDueFrame();
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->Number(), c.frame + 1);
      ExpectFrameShows(recipe, *clip, *f, c.frame + 1, kTolerance);
    }
  }
  // A seek clears the end of file.
  clip->Seek(clip->Duration());
  Playback p = PlayThrough(manager, clip, 10);
  EXPECT_TRUE(clip->IsEof());
  clip->Seek(1.0);
  EXPECT_FALSE(clip->IsEof());
  p = PlayThrough(manager, clip, 30);
  EXPECT_EQ(p.numbers, Sequence(12, 12));
}

TEST(VideoClip, AlphaClipCarriesItsMatteInTheRightHalf) {
  ClipRecipe recipe = Recipe(48, 32, 4);
  recipe.alpha = true;
  testing_util::TempDir dir;
  const std::string path = dir / "glow.OGA";
  std::string error;
  ASSERT_TRUE(clipmaker::WriteClip(recipe, path, &error)) << error;
  VideoManager manager;
  Clip* clip = manager.CreateClip(path, ClipOptions(), &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_TRUE(clip->HasAlphaMatte());
  EXPECT_EQ(clip->Width(), 96);
  EXPECT_EQ(clip->Stride(), 128);
  const Playback p = PlayThrough(manager, clip, 20, [&](const Frame& f) {
    ExpectFrameShows(recipe, *clip, f, f.Number(), kTolerance);
    // The matte's low byte is the alpha of the picture pixel beside it.
    for (int strip = 0; strip < 4; ++strip) {
      const int x = (2 * strip + 1) * recipe.width / 8;
      const uint32_t matte = f.Pixels()[16 * clip->Stride() + recipe.width + x];
      EXPECT_NEAR(int(matte & 0xFF), int(clipmaker::MatteAlpha(recipe, x, 16)), kTolerance);
    }
  });
  EXPECT_EQ(p.numbers, Sequence(0, 4));

  Clip* plain = manager.CreateClipFromMemory("glow.ogv", Encode(Recipe(16, 16, 1)));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->HasAlphaMatte());
}

TEST(VideoClip, FileAndMemoryGiveTheSameFrames) {
  ClipRecipe recipe = Recipe(40, 24, 6);
  const std::vector<uint8_t> bytes = Encode(recipe);
  testing_util::TempDir dir;
  const std::string path = dir.Write("video/intro.ogv", std::string(bytes.begin(), bytes.end()));
  VideoManager manager;
  Clip* fromFile = manager.CreateClip(path);
  Clip* fromMemory = manager.CreateClipFromMemory("intro", bytes);
  ASSERT_NE(fromFile, nullptr);
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_EQ(fromFile->Name(), path);
  EXPECT_EQ(fromMemory->Name(), "intro");
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(fromFile->WaitForFrames(1, kWaitMs));
    ASSERT_TRUE(fromMemory->WaitForFrames(1, kWaitMs));
    const Frame* a = fromFile->PeekFrame();
    const Frame* b = fromMemory->PeekFrame();
    ASSERT_EQ(a->Number(), i);
    ASSERT_EQ(b->Number(), i);
    EXPECT_TRUE(std::equal(a->Pixels(), a->Pixels() + 40 * 24, b->Pixels()));
    fromFile->PopFrame();
    fromMemory->PopFrame();
  }
}

TEST(VideoManager, WorkersVersionAndLog) {
  EXPECT_NE(VideoManager::VersionText().find("libtheora"), std::string::npos)
      << VideoManager::VersionText();
  std::vector<std::string> lines;
  VideoManager manager;
  manager.SetLogFunction([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(manager.WorkerThreads(), 1);
  manager.SetWorkerThreads(0);
  EXPECT_EQ(manager.WorkerThreads(), 1);

  std::string error;
  EXPECT_EQ(manager.CreateClip("/nonexistent/clip.ogv", ClipOptions(), &error), nullptr);
  EXPECT_FALSE(error.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Unable to open clip /nonexistent/clip.ogv: ", 0), 0u) << lines[0];

  // Three clips on three workers, then back to one with clips still open.
  manager.SetWorkerThreads(3);
  EXPECT_EQ(manager.WorkerThreads(), 3);
  std::vector<Clip*> clips;
  for (int i = 0; i < 3; ++i) {
    ClipRecipe recipe = Recipe(64 + 16 * i, 32, 8 + i);
    clips.push_back(manager.CreateClipFromMemory("c" + std::to_string(i), Encode(recipe)));
    ASSERT_NE(clips.back(), nullptr);
  }
  EXPECT_EQ(manager.ClipCount(), 3);
  EXPECT_EQ(manager.ClipAt(1), clips[1]);
  EXPECT_EQ(manager.ClipAt(3), nullptr);
  for (int i = 0; i < 3; ++i) {
    if (i == 1) manager.SetWorkerThreads(1);
    std::vector<int> shown;
    for (int step = 0; step < 40 && !(clips[i]->IsEof() && clips[i]->ReadyFrames() == 0); ++step) {
      ASSERT_TRUE(clips[i]->WaitUntilIdle(kWaitMs));
      while (Frame* f = clips[i]->PeekFrame()) {
        shown.push_back(f->Number());
        clips[i]->PopFrame();
      }
    }
    EXPECT_EQ(shown, Sequence(0, 8 + i));
  }
  manager.DestroyClip(clips[0]);
  manager.DestroyClip(clips[0]);  // no longer known: nothing happens
  manager.DestroyClip(nullptr);
  EXPECT_EQ(manager.ClipCount(), 2);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(VideoManager, FewerWorkersLeaveNoClipBehind) {
  // A worker told to stop finishes the frame it is decoding; the clip it
  // leaves half-filled must be taken up by the worker that stays, with
  // nothing else (no frame taken, no tick) to wake it.
  const std::vector<uint8_t> bytes = Encode(Recipe(320, 240, 8));
  VideoManager manager;
  Clip* clip = manager.CreateClipFromMemory("c", bytes);
  ASSERT_NE(clip, nullptr);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    manager.SetWorkerThreads(2);
    clip->Restart();
    // Now one of the two is decoding the clip's next frame.
    ASSERT_TRUE(clip->WaitForFrames(1, kWaitMs));
    manager.SetWorkerThreads(1);
    ASSERT_TRUE(clip->WaitForFrames(8, kWaitMs));
  }
}

// Clips destroyed while a worker decodes them leave the manager's count and
// its workers as they were, and the clip that stays is decoded to its end.
TEST(VideoManager, ClipsDestroyedWhileDecodingAndAtShutdown) {
  const std::vector<uint8_t> bytes = Encode(Recipe(320, 240, 30));
  VideoManager manager;
  manager.SetWorkerThreads(2);
  Clip* kept = manager.CreateClipFromMemory("kept", Encode(Recipe(64, 32, 12)));
  ASSERT_NE(kept, nullptr);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Clip* clip = manager.CreateClipFromMemory("c", bytes);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(manager.ClipCount(), 2);
    if (i % 2) clip->Seek(1.0);
    // The workers have begun on it: its first frame is there, the next
    // one being decoded.
    ASSERT_TRUE(clip->WaitForFrames(1, kWaitMs));
    manager.DestroyClip(clip);
    EXPECT_EQ(manager.ClipCount(), 1);
    EXPECT_EQ(manager.ClipAt(0), kept);
    EXPECT_EQ(manager.WorkerThreads(), 2);
  }
  std::vector<int> shown;
  for (int step = 0; step < 60 && !(kept->IsEof() && kept->ReadyFrames() == 0); ++step) {
    ASSERT_TRUE(kept->WaitUntilIdle(kWaitMs));
    while (Frame* f = kept->PeekFrame()) {
      shown.push_back(f->Number());
      kept->PopFrame();
    }
  }
  EXPECT_EQ(shown, Sequence(0, 12));
  // Left open, and decoding, for the manager's destructor.
  ASSERT_NE(manager.CreateClipFromMemory("a", bytes), nullptr);
  ASSERT_NE(manager.CreateClipFromMemory("b", bytes), nullptr);
  EXPECT_EQ(manager.ClipCount(), 3);
}

}  // namespace
