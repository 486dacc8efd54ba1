/*
 * Keeps a bounded first-in, first-out queue behind one mutex, so a message may be posted on one
 * thread and read on another. A reader peeks a copy and pops separately, so a message goes on
 * blocking its own duplicate until it is popped.
 */
#include "app/player_messages.h"

#include "base/log.h"
#include "core/utf.h"

PlayerMessages& PlayerMessages::Instance() {
  static PlayerMessages messages;
  return messages;
}

bool PlayerMessages::Post(const std::u16string& caption, const std::u16string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The duplicate test comes before the limit, so a repeat is refused without a log line even when
  // the queue is full.
  for (const Message& m : waiting_)
    if (m.caption == caption && m.text == text) return false;
  if (waiting_.size() >= kMaxWaiting) {
    LOG(MSG_WARNING) << "Too many messages wait for the player; not shown: " << util::ToUtf8(caption) << ": "
                     << util::ToUtf8(text);
    return false;
  }
  waiting_.push_back({caption, text});
  return true;
}

bool PlayerMessages::Peek(Message& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (waiting_.empty()) return false;
  out = waiting_.front();
  return true;
}

void PlayerMessages::Pop() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Calling pop_front on an empty deque is undefined, hence the test.
  if (!waiting_.empty()) waiting_.pop_front();
}

size_t PlayerMessages::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_.size();
}

void PlayerMessages::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.clear();
}
