// The messages that wait for the player: each once, a few at most, taken in
// the order they came.

#include "app/player_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"

namespace {

TEST(PlayerMessages, EachWaitsOnceInTheOrderTheyCameAndAFewAtMost) {
  PlayerMessages& messages = PlayerMessages::Instance();
  messages.Clear();
  EXPECT_TRUE(messages.Post(u"Saving Failed", u"disk full"));
  EXPECT_FALSE(messages.Post(u"Saving Failed", u"disk full")) << "the same message already waits";
  EXPECT_TRUE(messages.Post(u"Saved Game Corrupted", u"restored"));
  EXPECT_TRUE(messages.Post(u"Saving Failed", u"folder gone")) << "another text is another message";
  EXPECT_EQ(messages.Count(), 3u);
  PlayerMessages::Message m;
  ASSERT_TRUE(messages.Peek(m));
  EXPECT_EQ(m.caption, u"Saving Failed");
  EXPECT_EQ(m.text, u"disk full");
  messages.Pop();
  ASSERT_TRUE(messages.Peek(m));
  EXPECT_EQ(m.text, u"restored");
  // Shown and gone, the same message may come again later.
  EXPECT_TRUE(messages.Post(u"Saving Failed", u"disk full"));

  messages.Clear();
  testing_util::LogCapture log;
  for (size_t i = 0; i < PlayerMessages::kMaxWaiting; ++i)
    EXPECT_TRUE(messages.Post(u"Note", std::u16string(1, static_cast<char16_t>(u'a' + i))));
  EXPECT_FALSE(messages.Post(u"Note", u"one too many"));
  EXPECT_EQ(messages.Count(), PlayerMessages::kMaxWaiting);
  EXPECT_TRUE(log.Contains("Too many messages wait for the player; not shown: Note: one too many", MSG_WARNING));
  messages.Clear();
  EXPECT_FALSE(messages.Peek(m));
}

}  // namespace
