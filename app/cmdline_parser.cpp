/*
 * Parses a command line against options declared beforehand and applies the window size from it.
 * Options go in through AddOption; Parse then stores values in their entries and queues errors,
 * which PopError hands out oldest first and ReportErrors logs. The getters return a default, null
 * or false for an unknown option or one of another kind. ApplyCommandLine runs the whole sequence
 * for the one option it declares.
 */
#include "app/cmdline_parser.h"

#include <cstdio>

#include "app/window_handler.h"
#include "base/log.h"
#include "core/string_util.h"

namespace {

std::string WithoutTrailingBlanks(const std::string& token) {
  size_t end = token.size();
  while (end > 0 && (token[end - 1] == ' ' || token[end - 1] == '\t')) --end;
  return token.substr(0, end);
}

const char* MessageOf(int32_t kind) {
  switch (kind) {
    case CmdLineParser::kNoArguments:
      return "No command line arguments";
    case CmdLineParser::kUnrecognized:
      return "Unrecognized parameter";
    case CmdLineParser::kNotEnoughArguments:
      return "Not enough arguments";
    case CmdLineParser::kInvalidArgument:
      return "Invalid argument";
    default:
      return "Unknown error";
  }
}

}  // namespace

CmdLineParser::CmdLineParser() = default;

bool CmdLineParser::AddOption(const std::string& name, int32_t kind, int32_t count) {
  if (kind != kStrings && kind != kIntegers && kind != kFlag) return false;
  auto* info = new CmdLineInfo;
  info->name = name;
  info->kind = kind;
  info->count = count;
  if (!options_.Insert(name, info)) {
    delete info;
    return false;
  }
  return true;
}

// "/size", "-size" and "--size" all give "size". A lone "/" or "-" comes back unchanged, so it is
// looked up as a name like any other token.
std::string CmdLineParser::StripOption(const std::string& token) {
  std::string t = WithoutTrailingBlanks(token);
  if (t.size() > 1 && t[0] == '/') return t.substr(1);
  if (t.size() > 2 && t[0] == '-' && t[1] == '-') return t.substr(2);
  if (t.size() >= 2 && t[0] == '-') return t.substr(1);
  return t;
}

std::string CmdLineParser::StripValue(const std::string& token) {
  std::string t = WithoutTrailingBlanks(token);
  // Two quote characters alone are an empty value, which ends the parse.
  if (t.size() >= 2 && ((t.front() == '\'' && t.back() == '\'') || (t.front() == '"' && t.back() == '"')))
    return t.substr(1, t.size() - 2);
  return t;
}

bool CmdLineParser::Parse(const std::string& text) {
  std::vector<std::string> tokens;
  util::Tokenize(tokens, text, " ", true, "\"\"''");
  if (tokens.empty()) {
    AddError(kNoArguments, "", -1);
    return false;
  }
  const int32_t n = static_cast<int32_t>(tokens.size());
  for (int32_t i = 0; i < n; ++i) {
    const std::string name = StripOption(tokens[i]);
    CmdLineInfo* info = name.empty() ? nullptr : options_.Find(name);
    if (!info) {
      AddError(kUnrecognized, tokens[i], i);
      continue;
    }
    const int32_t count = info->count;
    // The last value sits at i + count, which must be below n. For "/size 800", 0 + 2 >= 2 reports
    // the shortage; only the option is skipped, so "800" is then looked up as an option name and
    // reported as unrecognized.
    if (count > 0 && i + count >= n) {
      AddError(kNotEnoughArguments, tokens[i], i);
      continue;
    }
    for (int32_t k = 0; k < count; ++k) {
      ++i;
      const std::string value = StripValue(tokens[i]);
      if (value.empty()) {
        AddError(kInvalidArgument, tokens[i], i);
        return false;
      }
      if (info->kind == kStrings) {
        info->strings.push_back(value);
      } else if (info->kind == kIntegers) {
        if (util::IsNumber(value)) {
          info->integers.push_back(util::ReadInt(value));
        } else {
          // The 0 keeps later values at their places: "/size x 600" stores 0 and 600, so index 1
          // still finds the height.
          info->integers.push_back(0);
          AddError(kInvalidArgument, value, -1);
        }
      }
    }
    if (info->kind == kFlag) info->present = true;
  }
  return errors_.empty();
}

// Values of a repeated option are appended, so after "/size 800 600 /size 1024 768" indexes 0 and
// 1 still give 800 and 600.
int32_t CmdLineParser::GetInt(const std::string& name, int32_t defaultValue, int32_t index) const {
  const CmdLineInfo* info = options_.Find(name);
  if (!info || info->kind != kIntegers || index < 0 || static_cast<size_t>(index) >= info->integers.size())
    return defaultValue;
  return info->integers[static_cast<size_t>(index)];
}

const std::vector<std::string>* CmdLineParser::GetStrings(const std::string& name) const {
  const CmdLineInfo* info = options_.Find(name);
  return info && info->kind == kStrings ? &info->strings : nullptr;
}

bool CmdLineParser::IsFlagSet(const std::string& name) const {
  const CmdLineInfo* info = options_.Find(name);
  return info && info->kind == kFlag && info->present;
}

bool CmdLineParser::PopError(int32_t& kind, std::string& text, int32_t& position) {
  if (errors_.empty()) return false;
  kind = errors_.front().kind;
  text = errors_.front().text;
  position = errors_.front().position;
  errors_.pop_front();
  return true;
}

// Takes the error off the queue. An unknown first token "/foo" reads: Unrecognized parameter
// '/foo' at position 0. Positions count tokens from 0, and -1 leaves that part out.
bool CmdLineParser::FormatNextError(std::string& message) {
  int32_t kind = 0;
  int32_t position = -1;
  std::string text;
  if (!PopError(kind, text, position)) return false;
  message = MessageOf(kind);
  if (kind == kNoArguments) return true;
  if (!text.empty()) message += " '" + text + "'";
  if (position >= 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " at position %d", position);
    message += buffer;
  }
  return true;
}

// Empties the queue; the heading is logged once, and only if there is an error to follow it.
bool CmdLineParser::ReportErrors() {
  bool any = false;
  std::string message;
  while (FormatNextError(message)) {
    if (!any) LOG(MSG_WARNING) << "Invalid command line parameters!!";
    any = true;
    LOG(MSG_WARNING) << "  * " << message;
  }
  return any;
}

void ApplyCommandLine(const std::string& text, WindowHandler* handler) {
  if (!handler || text.empty()) return;
  CmdLineParser parser;
  parser.AddOption("size", CmdLineParser::kIntegers, 2);
  // Errors do not stop the size from being applied: "/foo /size 800 600" logs the first token and
  // still sets 800 by 600. A missing or unreadable number reads as 0, and the window is then left
  // alone.
  if (!parser.Parse(text)) parser.ReportErrors();
  const int32_t width = parser.GetInt("size", 0, 0);
  const int32_t height = parser.GetInt("size", 0, 1);
  if (width > 0 && height > 0) handler->SetSize(width, height);
}
