/*
 * Checks how a command line string becomes typed option values, a queue of errors and finally a
 * window size. A parser first gets its options by AddOption, then Parse fills values and errors,
 * and GetInt, GetStrings and IsFlagSet read the values back. An error does not stop parsing: later
 * options are still read, although Parse then answers false. Errors are taken from the queue one
 * by one, or all at once by ReportErrors, which leaves it empty.
 */
#include "app/cmdline_parser.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/window_handler_native.h"
#include "common/log_capture.h"
#include "platform/window/scripted_window.h"

namespace {

struct SizeCase {
  const char* text;
  bool parsed;       // Parse answered true
  int32_t width;     // GetInt("size", -1, 0)
  int32_t height;    // GetInt("size", -1, 1)
  const char* firstError;  // FormatNextError of the first error, or "" for none
};

TEST(CmdLineParser, SizeOptionTable) {
  // Positions count words from 0. A missing value stores nothing, so both reads give the default
  // -1, while a bad word such as x is kept as 0 next to the 800 before it. An empty quoted word is
  // refused, with its own quotes inside those of the message. Prefix and letter case don't matter,
  // 7.9 is cut to 7, and -3 after -size counts as a value, not as an option.
  const SizeCase cases[] = {
      {"-size 1024 768", true, 1024, 768, ""},
      {"/SIZE 1024 768", true, 1024, 768, ""},
      {"--size 1024 768", true, 1024, 768, ""},
      {"size 640 480", true, 640, 480, ""},
      {"-size 1024", false, -1, -1, "Not enough arguments '-size' at position 0"},
      {"-size 800 x", false, 800, 0, "Invalid argument 'x'"},
      {"-foo -size 640 480", false, 640, 480, "Unrecognized parameter '-foo' at position 0"},
      {"-size '1024' \"768\"", true, 1024, 768, ""},
      {"-size '' 768", false, -1, -1, "Invalid argument '''' at position 1"},
      {"-size 7.9 5", true, 7, 5, ""},
      {"-size -3 5", true, -3, 5, ""},
      {"- / -size 1 2", false, 1, 2, "Unrecognized parameter '-' at position 0"},
      {"   ", false, -1, -1, "No command line arguments"},
      {"", false, -1, -1, "No command line arguments"},
  };
  for (const SizeCase& c : cases) {
    // A new parser per row keeps the values and errors of one text out of the next.
    CmdLineParser parser;
    ASSERT_TRUE(parser.AddOption("size", CmdLineParser::kIntegers, 2));
    EXPECT_EQ(parser.Parse(c.text), c.parsed) << c.text;
    EXPECT_EQ(parser.GetInt("size", -1, 0), c.width) << c.text;
    EXPECT_EQ(parser.GetInt("size", -1, 1), c.height) << c.text;
    std::string message;
    if (c.firstError[0]) {
      ASSERT_TRUE(parser.FormatNextError(message)) << c.text;
      EXPECT_EQ(message, c.firstError) << c.text;
    } else {
      EXPECT_FALSE(parser.FormatNextError(message)) << c.text << ": " << message;
    }
  }
}

TEST(CmdLineParser, OptionKindsAndRegistration) {
  CmdLineParser parser;
  EXPECT_TRUE(parser.AddOption("name", CmdLineParser::kStrings, 1));
  EXPECT_TRUE(parser.AddOption("fast", CmdLineParser::kFlag, 0));
  EXPECT_TRUE(parser.AddOption("size", CmdLineParser::kIntegers, 2));
  EXPECT_FALSE(parser.AddOption("other", 7, 1));
  {
    testing_util::LogCapture log;
    // The first registration stays; the set reports the duplicate.
    EXPECT_FALSE(parser.AddOption("SIZE", CmdLineParser::kStrings, 1));
  }
  EXPECT_TRUE(parser.Parse("-name \"two words\" /fast -size 3 4"));
  ASSERT_NE(parser.GetStrings("name"), nullptr);
  EXPECT_EQ(*parser.GetStrings("name"), (std::vector<std::string>{"two words"}));
  EXPECT_TRUE(parser.IsFlagSet("fast"));
  EXPECT_EQ(parser.GetInt("size", 0, 1), 4);
  EXPECT_EQ(parser.GetInt("size", 9, 2), 9);   // too few values
  EXPECT_EQ(parser.GetInt("name", 9, 0), 9);   // another kind
  EXPECT_EQ(parser.GetInt("absent", 9, 0), 9);
}

TEST(CmdLineParser, ReportsEveryErrorInOrder) {
  CmdLineParser parser;
  parser.AddOption("size", CmdLineParser::kIntegers, 2);
  EXPECT_FALSE(parser.Parse("-foo -bar -size 5"));
  // Capturing starts after Parse, so the five lines are those of ReportErrors: one heading and
  // four errors.
  testing_util::LogCapture log;
  EXPECT_TRUE(parser.ReportErrors());
  // The values of an option short of them are not consumed: "5" is read as
  // an option of its own.
  ASSERT_EQ(log.Lines().size(), 5u);
  EXPECT_EQ(log.Lines()[0].level, static_cast<uint32_t>(MSG_WARNING));
  EXPECT_NE(log.Lines()[0].text.find("Invalid command line parameters!!"), std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("  * Unrecognized parameter '-foo' at position 0"), std::string::npos);
  EXPECT_NE(log.Lines()[2].text.find("  * Unrecognized parameter '-bar' at position 1"), std::string::npos);
  EXPECT_NE(log.Lines()[3].text.find("  * Not enough arguments '-size' at position 2"), std::string::npos);
  EXPECT_NE(log.Lines()[4].text.find("  * Unrecognized parameter '5' at position 3"), std::string::npos);
  EXPECT_FALSE(parser.ReportErrors());
  int32_t kind = 0, position = 0;
  std::string text;
  EXPECT_FALSE(parser.PopError(kind, text, position));
}

TEST(CmdLineParser, TheGameAppliesAPositiveSizeOnly) {
  struct Case {
    const char* text;
    int32_t width;
    int32_t height;
  };
  // A rejected size leaves the handler at 0 by 0: "800 x" parses to 800 and 0, and the 0 rules out
  // the whole pair. The unknown -foo does not keep the valid 640 480 from being applied.
  const Case cases[] = {
      {"-size 1366 768", 1366, 768}, {"-size 800 x", 0, 0}, {"-size 0 600", 0, 0},
      {"-foo -size 640 480", 640, 480}, {"", 0, 0},
  };
  for (const Case& c : cases) {
    testing_util::LogCapture log;
    WindowHandlerNative handler(std::make_unique<platform::ScriptedWindow>());
    ApplyCommandLine(c.text, &handler);
    EXPECT_EQ(handler.GetCmdWidth(), c.width) << c.text;
    EXPECT_EQ(handler.GetCmdHeight(), c.height) << c.text;
  }
  // Without a handler the size has nowhere to go; the call must simply return.
  ApplyCommandLine("-size 1 1", nullptr);
}

}  // namespace
