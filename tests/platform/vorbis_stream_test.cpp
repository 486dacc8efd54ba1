// Ogg Vorbis through its own decoder: the sound comes back at the level and
// in the channels it was written with, a stream gives the same frames as a
// whole decode wherever it seeks, a looping stream goes round seamlessly,
// damaged files are refused or decoded as far as they go, and the format is
// told by content, not by the file's name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/loopback_audio.h"
#include "common/temp_dir.h"
#include "platform/audio/decoder.h"

namespace pa = platform::audio;
using testing_util::kTestRate;

// A named namespace: the test programs build in unity batches.
namespace vorbis_stream_test {

// Left and right as different tones, so a swap or a lost channel shows.
pa::Pcm TwoTones(uint32_t frames) {
  pa::Pcm pcm = soundgen::MakeTone(440.0f, static_cast<float>(frames) / kTestRate, 0.3f, kTestRate);
  const pa::Pcm right = soundgen::MakeTone(660.0f, static_cast<float>(frames) / kTestRate, 0.15f, kTestRate);
  for (uint32_t i = 0; i < pcm.Frames(); ++i) pcm.samples[2 * size_t{i} + 1] = right.samples[2 * size_t{i}];
  return pcm;
}

int Peak(const pa::Pcm& pcm, int channel) {
  int peak = 0;
  for (uint32_t i = 0; i < pcm.Frames(); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[2 * size_t{i} + static_cast<size_t>(channel)])));
  return peak;
}

// Root of the mean squared difference over the middle of the sound, where
// the codec's start and end do not count.
double RmsError(const pa::Pcm& a, const pa::Pcm& b, int channel) {
  const uint32_t frames = std::min(a.Frames(), b.Frames());
  double sum = 0.0;
  uint32_t n = 0;
  for (uint32_t i = frames / 10; i < frames - frames / 10; ++i, ++n) {
    const size_t at = 2 * size_t{i} + static_cast<size_t>(channel);
    const double d = static_cast<double>(a.samples[at]) - static_cast<double>(b.samples[at]);
    sum += d * d;
  }
  return n ? std::sqrt(sum / n) : 0.0;
}

TEST(VorbisDecoding, SoundComesBackAtItsLevelInItsChannels) {
  const pa::Pcm source = TwoTones(30000);
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "mono" : "stereo");
    const std::string bytes = testing_util::SoundBytes(source, pa::SoundFileKind::kOggVorbis, mono);
    pa::Pcm pcm;
    int32_t error = -1;
    ASSERT_TRUE(pa::DecodeSoundFile(bytes.data(), static_cast<uint32_t>(bytes.size()), pcm, &error));
    EXPECT_EQ(error, pa::kOk);
    EXPECT_EQ(pcm.rate, kTestRate);
    EXPECT_EQ(pcm.Frames(), source.Frames());
    // The level written, not raised to full scale.
    EXPECT_NEAR(Peak(pcm, 0), 0.3 * 32767, 0.03 * 32767);
    EXPECT_LT(RmsError(pcm, source, 0), 0.01 * 32767);
    if (mono) {
      for (uint32_t i = 0; i < pcm.Frames(); ++i) ASSERT_EQ(pcm.samples[2 * size_t{i}], pcm.samples[2 * size_t{i} + 1]);
    } else {
      EXPECT_NEAR(Peak(pcm, 1), 0.15 * 32767, 0.02 * 32767);
      EXPECT_LT(RmsError(pcm, source, 1), 0.01 * 32767);
    }
  }
}

class VorbisStream : public ::testing::Test {
 protected:
  void SetUp() override {
    // Music rather than tones, so the sound spans several Ogg pages.
    source_ = soundgen::MakeThemePiece(4.0f, kTestRate);
    path_ = dir_ / "tones.ogg";
    ASSERT_TRUE(pa::WriteSoundFile(path_, source_, pa::SoundFileKind::kOggVorbis));
    const std::string bytes = testing_util::TempDir::Read(path_);
    int32_t error = -1;
    ASSERT_TRUE(pa::DecodeSoundFile(bytes.data(), static_cast<uint32_t>(bytes.size()), whole_, &error));
  }
  std::unique_ptr<pa::StreamDecoder> Open(const std::string& path, int32_t* error) {
    return pa::OpenSoundFile(path, error);
  }

  testing_util::TempDir dir_;
  pa::Pcm source_;
  pa::Pcm whole_;
  std::string path_;
};

TEST_F(VorbisStream, StreamGivesTheWholeDecodeWhereverItSeeks) {
  int32_t error = -1;
  auto stream = Open(path_, &error);
  ASSERT_TRUE(stream) << error;
  EXPECT_EQ(stream->Rate(), kTestRate);
  EXPECT_EQ(stream->LengthFrames(), whole_.Frames());
  // Read in pieces that match no packet size.
  std::vector<int16_t> read;
  while (stream->Read(read, 999) > 0) {
  }
  EXPECT_TRUE(read == whole_.samples);

  const uint64_t length = whole_.Frames();
  for (const uint64_t frame : {uint64_t{0}, uint64_t{1}, uint64_t{4095}, uint64_t{4096}, uint64_t{33333}, length - 7}) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(stream->Seek(frame));
    std::vector<int16_t> part;
    const uint32_t got = stream->Read(part, 3000);
    ASSERT_EQ(got, std::min<uint64_t>(3000, length - frame));
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole_.samples.begin() + static_cast<ptrdiff_t>(2 * frame)));
  }
  // The very end is a place to seek to, with nothing after it; beyond is not.
  ASSERT_TRUE(stream->Seek(length));
  std::vector<int16_t> none;
  EXPECT_EQ(stream->Read(none, 100), 0u);
  EXPECT_FALSE(stream->Seek(length + 1));
  // A failed seek leaves a stream that still seeks and reads.
  ASSERT_TRUE(stream->Seek(10));
  EXPECT_EQ(stream->Read(none, 10), 10u);
  EXPECT_TRUE(std::equal(none.begin(), none.end(), whole_.samples.begin() + 20));
}

TEST_F(VorbisStream, LoopingStreamRunsFromItsEndIntoItsStart) {
  auto system = pa::CreateLoopbackSoundSystem();
  ASSERT_TRUE(system->Init(-1, kTestRate));
  const pa::Handle loop = system->StreamCreateFile(path_, pa::kSampleLoop);
  ASSERT_NE(loop, 0u) << system->ErrorGetCode();
  EXPECT_EQ(system->ChannelGetLength(loop, pa::kPosByte), whole_.Frames() * 4u);
  system->ChannelPlay(loop, false);
  const uint32_t length = whole_.Frames();
  const std::vector<float> out = testing_util::RenderFrames(*system, length + 20000);
  // Unpitched at full volume the mix is the decoded frames themselves, on
  // both sides of the loop point.
  for (const uint32_t frame : {0u, 1000u, length - 1, length, length + 1, length + 12345}) {
    SCOPED_TRACE(frame);
    const size_t from = 2 * size_t{frame % length};
    EXPECT_FLOAT_EQ(out[2 * size_t{frame}], testing_util::ToFloat(whole_.samples[from]));
    EXPECT_FLOAT_EQ(out[2 * size_t{frame} + 1], testing_util::ToFloat(whole_.samples[from + 1]));
  }
  EXPECT_EQ(system->ChannelGetPosition(loop, pa::kPosByte) / 4, 20000u);
  EXPECT_EQ(system->ChannelIsActive(loop), pa::kActivePlaying);
  system->Free();
}

// Damage done to a good file, and whether anything of it still decodes.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& bytes);
  bool decodes;
};

size_t SecondPage(const std::string& bytes) { return bytes.find("OggS", 4); }

// The first page past the headers: the first with a granule position.
size_t FirstSoundPage(const std::string& bytes) {
  for (size_t at = bytes.find("OggS"); at != std::string::npos && at + 14 <= bytes.size();
       at = bytes.find("OggS", at + 4)) {
    if (bytes.compare(at + 6, 8, std::string(8, '\0')) != 0) return at;
  }
  return bytes.size();
}

size_t SoundMiddle(const std::string& bytes) { return (FirstSoundPage(bytes) + bytes.size()) / 2; }

const Damage kDamages[] = {
    {"cut inside the identification header", [](const std::string& b) { return b.substr(0, 40); }, false},
    {"cut inside the comment and setup headers", [](const std::string& b) { return b.substr(0, SecondPage(b) + 60); },
     false},
    {"setup header overwritten",
     [](const std::string& b) {
       std::string d = b;
       for (size_t i = SecondPage(b) + 200; i < SecondPage(b) + 600 && i < d.size(); ++i)
         d[i] = static_cast<char>(i * 37);
       return d;
     },
     false},
    {"the capture pattern and nothing else",
     [](const std::string&) { return std::string("OggS") + std::string(200, '\0'); }, false},
    {"cut in the middle of the sound", [](const std::string& b) { return b.substr(0, SoundMiddle(b)); }, true},
    {"sound pages overwritten",
     [](const std::string& b) {
       std::string d = b;
       for (size_t i = SoundMiddle(b) - 300; i < SoundMiddle(b) + 300; ++i) d[i] = static_cast<char>(i * 131);
       return d;
     },
     true},
};

TEST_F(VorbisStream, DamagedFilesAreRefusedOrDecodedAsFarAsTheyGo) {
  const std::string good = testing_util::TempDir::Read(path_);
  ASSERT_NE(SecondPage(good), std::string::npos);
  ASSERT_LT(FirstSoundPage(good) + 1000, good.size());
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const std::string bytes = damage.apply(good);
    pa::Pcm pcm;
    int32_t error = -1;
    EXPECT_EQ(pa::DecodeSoundFile(bytes.data(), static_cast<uint32_t>(bytes.size()), pcm, &error), damage.decodes);
    EXPECT_EQ(error, damage.decodes ? pa::kOk : pa::kErrFileForm);
    if (damage.decodes) {
      EXPECT_GT(pcm.Frames(), 0u);
      EXPECT_LE(pcm.Frames(), whole_.Frames());
    }
    const std::string file = dir_.Write("damaged.ogg", bytes);
    error = -1;
    auto stream = Open(file, &error);
    EXPECT_EQ(stream != nullptr, damage.decodes);
    EXPECT_EQ(error, damage.decodes ? pa::kOk : pa::kErrFileForm);
    if (stream) {
      std::vector<int16_t> read;
      while (stream->Read(read, 4096) > 0) {
      }
      EXPECT_EQ(read.size(), pcm.samples.size());
      EXPECT_TRUE(stream->Seek(0));
    }
  }
  int32_t error = -1;
  EXPECT_FALSE(Open(dir_ / "missing.ogg", &error));
  EXPECT_EQ(error, pa::kErrFileOpen);
}

TEST_F(VorbisStream, FormatIsToldByContentNotByName) {
  const std::string ogg = testing_util::TempDir::Read(path_);
  const std::string wav = testing_util::SoundBytes(source_, pa::SoundFileKind::kWav);
  const std::string oggAsWav = dir_.Write("tones.wav", ogg);
  const std::string wavAsOgg = dir_.Write("level.ogg", wav);
  int32_t error = -1;
  auto a = Open(oggAsWav, &error);
  ASSERT_TRUE(a) << error;
  std::vector<int16_t> read;
  while (a->Read(read, 4096) > 0) {
  }
  EXPECT_TRUE(read == whole_.samples);
  auto b = Open(wavAsOgg, &error);
  ASSERT_TRUE(b) << error;
  read.clear();
  while (b->Read(read, 4096) > 0) {
  }
  // The WAV holds the written frames exactly.
  EXPECT_TRUE(read == source_.samples);
}

}  // namespace vorbis_stream_test
