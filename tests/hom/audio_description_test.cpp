// The framework's sound description: the sound bank's names and the sound
// map sorted into events, loops, music, stings and music sets, the music
// files the map leaves out, the default and start music, the files' faults,
// and music sets and music requests played through the engine's audio
// manager on the loopback device, the pause sting inside a set included.

#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace {

using hom::HOMAudio;

class Description : public hom_audio_test::FrameworkAudioTest {
 protected:
  // Musics a, b and c (levels 1000, 2000, 3000, twenty seconds each) and two
  // short stings s and p (4000 and 5000), all in the music folder.
  void WriteMusic() {
    WriteLevel("music/a.ogg", 1000, 20.0f);
    WriteLevel("music/b.ogg", 2000, 20.0f);
    WriteLevel("music/c.ogg", 3000, 20.0f);
    WriteLevel("music/s.ogg", 4000, 0.1f);
    WriteLevel("music/p.ogg", 5000, 0.1f);
    WriteBank("");
  }
  // Mixes past the end of a short sting and lets the engine notice it.
  void PlayOutSting() {
    Render(4410 + 1024);
    Step(1.05f);
    Step(0.1f);
  }
  // Lets the music play for a second of mixed sound.
  void PlayOneSecond() {
    Step(1.05f);
    Render(44100);
  }
};

TEST_F(Description, TheSoundMapSortsNamesIntoEventsLoopsMusicStingsAndSets) {
  WriteBank(R"(
    { Name = "x", Filename = "x.wav" }, { Name = "y", Filename = "y.wav" }, { Name = "X", Filename = "x2.wav" },
    { Name = "z", Filename = "z.wav" }, { Filename = "nameless.wav" }, "not a table",
  )");
  WriteMap(R"(
    { Name = "y", Type = "loop" },
    { Name = "x", Type = "unique" }, { Name = "x", Type = "INTERRUPT" }, { Name = "q", Type = "unique" },
    { Name = "theme", Type = "Music", Set = "calm" },
    { Name = "s", Type = "sting", Set = " calm / night;; " },
    { Name = "p", Type = "sting_pause", Set = "calm" },
    { Name = "w", Type = "loop" },
    { Name = "n", Type = "noise" },
    { Type = "music" }, "skipped",
  )");
  HOMAudio d("infos/soundmap.lua");
  EXPECT_EQ(d.GetEventCount(), 2);
  EXPECT_EQ(d.GetEventName(0), "x");
  EXPECT_EQ(d.GetEventName(1), "z");
  EXPECT_EQ(d.GetEventName(2), "");
  EXPECT_EQ(d.FindEvent("Z"), 1);
  EXPECT_EQ(d.FindEvent("y"), -1) << "a loop is no event";
  EXPECT_TRUE(d.IsEventUnique(0));
  EXPECT_TRUE(d.IsEventInterrupt(0));
  EXPECT_FALSE(d.IsEventUnique(1));
  EXPECT_FALSE(d.IsEventInterrupt(1));
  EXPECT_FALSE(d.IsEventUnique(-1));
  EXPECT_FALSE(d.IsEventInterrupt(2));
  ASSERT_EQ(d.GetLoopCount(), 1);
  EXPECT_EQ(d.FindLoop("Y"), 0);
  EXPECT_EQ(d.GetMusicCount(), 1);
  EXPECT_EQ(d.FindMusic("theme"), 0);
  EXPECT_EQ(d.GetStingCount(), 2);
  EXPECT_FALSE(d.IsPauseSting(d.FindSting("s")));
  EXPECT_TRUE(d.IsPauseSting(d.FindSting("P")));
  EXPECT_FALSE(d.IsPauseSting(5));

  // A "sting_pause" entry joins its sets' stings, as a "sting" does.
  ASSERT_EQ(d.GetMusicSetCount(), 2);
  const HOMAudio::MUSIC_SET* calm = d.FindMusicSet("CALM");
  ASSERT_NE(calm, nullptr);
  EXPECT_EQ(calm->stings, (std::vector<std::string>{"s", "p"}));
  EXPECT_EQ(calm->tracks, (std::vector<std::string>{"theme"}));
  ASSERT_NE(d.FindMusicSet("night"), nullptr);
  EXPECT_EQ(d.FindMusicSet("night")->stings, (std::vector<std::string>{"s"}));
  EXPECT_TRUE(d.FindMusicSet("night")->tracks.empty());

  EXPECT_TRUE(log_.Contains("Loop sound w does not exist in SoundBank!!!", MSG_WARNING));
  EXPECT_TRUE(log_.Contains("Unknown type noise for sound n !!!", MSG_WARNING));
}

TEST_F(Description, MusicFilesTheMapLeavesOutFollowTheMappedOnes) {
  for (const char* name : {"a", "b", "c"}) WriteLevel(std::string("music/") + name + ".ogg", 1000, 0.1f);
  WriteLevel("music/ignored.wav", 1000, 0.1f);
  WriteBank("");
  WriteMap(R"({ Name = "b", Type = "music" }, { Name = "B", Type = "music" })");
  HOMAudio d("infos/soundmap.lua");
  ASSERT_EQ(d.GetMusicCount(), 4);
  EXPECT_EQ(d.GetMusicName(0), "b");
  EXPECT_EQ(d.GetMusicName(1), "B") << "a repeated name keeps its own place";
  EXPECT_EQ(d.GetMusicName(2), "a");
  EXPECT_EQ(d.GetMusicName(3), "c");
  EXPECT_EQ(d.FindMusic("b"), 0) << "and the name finds the first";
  EXPECT_EQ(d.FindMusic("c"), 3);
  EXPECT_TRUE(log_.Contains("Adding unmapped music streams:", MSG_COMMENT));
  EXPECT_TRUE(log_.Contains("    + a", MSG_COMMENT));
  EXPECT_TRUE(log_.Contains("    + c", MSG_COMMENT));
  EXPECT_EQ(log_.Count("    + "), 2u);
}

TEST_F(Description, TheDefaultAndTheStartMusicAreTheMenuAndLoadingThemes) {
  WriteBank("");
  struct Case {
    const char* map;
    int32_t defaultMusic, startMusic;
  } cases[] = {
      {R"({ Name = "x", Type = "music" }, { Name = "theme_main", Type = "music" })", 1, 1},
      {R"({ Name = "theme_main", Type = "music" }, { Name = "THEME_LOADING", Type = "music" })", 0, 1},
      {R"({ Name = "x", Type = "music" }, { Name = "theme_loading", Type = "music" })", 0, 1},
      {R"({ Name = "x", Type = "music" })", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    WriteMap(c.map);
    HOMAudio d("infos/soundmap.lua");
    EXPECT_EQ(d.GetDefaultMusic(), c.defaultMusic);
    EXPECT_EQ(d.GetStartMusic(), c.startMusic);
  }
}

TEST_F(Description, FilesThatCannotBeRunLeaveTheirPartEmpty) {
  WriteMap(R"({ Name = "y", Type = "loop" }, { Name = "m", Type = "music" })");
  {
    HOMAudio d("infos/soundmap.lua");
    EXPECT_TRUE(log_.Contains("Unable to load script sounds/soundbank.lua!", MSG_ERROR));
    EXPECT_TRUE(log_.Contains("Loop sound y does not exist in SoundBank!!!", MSG_WARNING));
    EXPECT_EQ(d.GetEventCount(), 0);
    EXPECT_EQ(d.GetLoopCount(), 0);
    EXPECT_EQ(d.GetMusicCount(), 1);
  }
  WriteBank(R"({ Name = "x" }, { Name = "y" })");
  WriteLevel("music/tune.ogg", 1000, 0.1f);
  Write("infos/broken.lua", "SoundMap = { {");
  HOMAudio d("infos/broken.lua");
  EXPECT_TRUE(log_.Contains("Unable to load script infos/broken.lua!", MSG_ERROR));
  EXPECT_EQ(d.GetEventCount(), 0);
  EXPECT_EQ(d.GetLoopCount(), 0);
  EXPECT_EQ(d.GetMusicCount(), 0) << "not even the files on disk";
  EXPECT_EQ(d.GetStingCount(), 0);
  EXPECT_EQ(d.GetDefaultMusic(), 0);
}

TEST_F(Description, AMusicSetStartsOnceUnlessRestarted) {
  WriteMusic();
  WriteMap(R"({ Name = "a", Type = "music", Set = "calm" }, { Name = "b", Type = "music", Set = "calm" })");
  policy_.setUp = [](hom_audio_test::TestAudio& d) { d.picks = {0, 1}; };
  ASSERT_TRUE(Start());
  EXPECT_EQ(engine().GetCurrentMusic(), -1) << "the policy keeps the start music off";
  framework().PlayMusicSet("calm", false);
  const audio::ChannelHandle first = engine().GetMusicChannel();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(CurrentMusic(), "a");
  framework().PlayMusicSet("Calm", false);
  EXPECT_EQ(description().randomCalls, 1);
  EXPECT_EQ(engine().GetMusicChannel(), first);
  framework().PlayMusicSet("calm", true);
  EXPECT_EQ(description().randomCalls, 2);
  EXPECT_EQ(CurrentMusic(), "b");
  PlayOneSecond();
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
  // An unknown name clears the set and leaves the music playing.
  framework().PlayMusicSet("nothing", false);
  EXPECT_EQ(description().GetCurrentSet(), nullptr);
  EXPECT_EQ(CurrentMusic(), "b");
  EXPECT_TRUE(engine().IsMusicPlaying());
}

TEST_F(Description, ASetPlaysItsStingThenMovesOnFromTheTrackItChose) {
  WriteMusic();
  WriteMap(R"(
    { Name = "a", Type = "music", Set = "calm" }, { Name = "b", Type = "music", Set = "calm" },
    { Name = "s", Type = "sting", Set = "calm" },
  )");
  policy_.setUp = [](hom_audio_test::TestAudio& d) { d.picks = {0}; };
  ASSERT_TRUE(Start());
  framework().PlayMusicSet("calm", false);
  EXPECT_TRUE(engine().IsStingPlaying());
  EXPECT_EQ(CurrentMusic(), "a") << "the chosen track is only made current";
  Render(1024);
  EXPECT_NEAR(MusicLevel(), 4000.0f, 0.5f);
  PlayOutSting();
  EXPECT_EQ(CurrentMusic(), "b");
  EXPECT_EQ(description().GetSetPosition(), 1);
  Render(4410);
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
  // When b ends, the set goes round to a.
  int32_t index = engine().GetCurrentMusic();
  description().NextMusic(index);
  EXPECT_EQ(description().GetMusicName(index), "a");
}

TEST_F(Description, MusicRequestsOutsideASet) {
  WriteMusic();
  WriteMap(R"(
    { Name = "a", Type = "music", Set = "calm" }, { Name = "b", Type = "music" }, { Name = "s", Type = "sting" },
  )");
  policy_.setUp = [](hom_audio_test::TestAudio& d) { d.picks = {0}; };
  ASSERT_TRUE(Start());
  framework().PlayMusicSet("calm", false);
  const audio::ChannelHandle a = engine().GetMusicChannel();
  // The current music asked for again: the set is left, the music goes on.
  framework().PlayMusic("a", "");
  EXPECT_EQ(description().GetCurrentSet(), nullptr);
  EXPECT_EQ(engine().GetMusicChannel(), a);
  // Without a set an ended music plays again.
  int32_t index = engine().GetCurrentMusic();
  description().NextMusic(index);
  EXPECT_EQ(index, engine().GetCurrentMusic());
  // A music with a sting: the sting plays, the music waits for it.
  framework().PlayMusic("b", "s");
  EXPECT_TRUE(engine().IsStingPlaying());
  EXPECT_EQ(CurrentMusic(), "b");
  PlayOutSting();
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
  // Nothing named stops the music and clears the set.
  framework().PlayMusicSet("calm", false);
  framework().PlayMusic("", "");
  EXPECT_EQ(description().GetCurrentSet(), nullptr);
  EXPECT_EQ(engine().GetCurrentMusic(), -1);
  framework().PlayMusic("a", "");
  EXPECT_EQ(CurrentMusic(), "a");
  framework().PlayMusic("_STOP", "ignored");
  EXPECT_EQ(engine().GetCurrentMusic(), -1);
}

// A "sting_pause" entry is one of its set's stings. Starting the set plays
// it over the music that plays; the interrupted music resumes where it was
// only when the set chose that very music; otherwise the set moves on from
// the track it chose, as after a plain sting. Played on its own, the pause
// sting lets any music resume where it was.
TEST_F(Description, APauseStingInASetIsOneOfTheSetsStings) {
  WriteMusic();
  WriteMap(R"(
    { Name = "a", Type = "music", Set = "calm" }, { Name = "b", Type = "music", Set = "calm" },
    { Name = "c", Type = "music" }, { Name = "p", Type = "sting_pause", Set = "calm" },
  )");
  policy_.setUp = [](hom_audio_test::TestAudio& d) { d.picks = {0, 0}; };
  ASSERT_TRUE(Start());
  const HOMAudio::MUSIC_SET* calm = description().FindMusicSet("calm");
  ASSERT_NE(calm, nullptr);
  EXPECT_EQ(calm->stings, (std::vector<std::string>{"p"}));
  EXPECT_EQ(calm->tracks, (std::vector<std::string>{"a", "b"}));

  // Over another music: the set's next track from its beginning.
  framework().PlayMusic("c", "");
  PlayOneSecond();
  framework().PlayMusicSet("calm", false);
  EXPECT_TRUE(engine().IsStingPlaying());
  Render(1024);
  EXPECT_NEAR(MusicLevel(), 5000.0f, 0.5f);
  PlayOutSting();
  EXPECT_EQ(CurrentMusic(), "b");
  EXPECT_LT(framework().GetMusicPos(), 0.2f);

  // Over the track the set chooses: it resumes where it was.
  framework().PlayMusic("a", "");
  PlayOneSecond();
  const float before = framework().GetMusicPos();
  EXPECT_NEAR(before, 1.0f, 0.02f);
  framework().PlayMusicSet("calm", false);
  PlayOutSting();
  EXPECT_EQ(CurrentMusic(), "a");
  EXPECT_NEAR(framework().GetMusicPos(), before, 0.001f);

  // On its own over a music outside the set.
  framework().PlayMusic("c", "");
  PlayOneSecond();
  const float atC = framework().GetMusicPos();
  framework().PlayMusic("", "p");
  PlayOutSting();
  EXPECT_EQ(CurrentMusic(), "c");
  EXPECT_NEAR(framework().GetMusicPos(), atC, 0.001f);
  Render(1024);
  EXPECT_NEAR(MusicLevel(), 3000.0f, 0.5f);
}

}  // namespace
