#pragma once
// Messages the player must read while the game runs: a save that failed, a
// record store restored from its backup or started afresh, a save folder
// that could not be made, a web page no browser could open. The window
// handler posts them; the application shows each once, in the stock message
// box of the game's own window, as soon as its screens can show one (after
// the start-up, and one box at a time). The queue keeps a few: a message
// already waiting is not queued twice.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

class PlayerMessages {
 public:
  struct Message {
    std::u16string caption;
    std::u16string text;
  };
  // At most this many wait; later ones are only logged.
  static constexpr size_t kMaxWaiting = 8;

  static PlayerMessages& Instance();

  // Queues the message; false when the same one already waits or the queue
  // is full.
  bool Post(const std::u16string& caption, const std::u16string& text);
  // The first waiting message, copied; false when none waits.
  bool Peek(Message& out) const;
  // Takes the first waiting message off the queue (once it is shown).
  void Pop();
  size_t Count() const;
  void Clear();

 private:
  PlayerMessages() = default;
  // A save may fail, and be reported, on the thread that forces the game's
  // end while the main thread is stuck in a frame.
  mutable std::mutex mutex_;
  std::deque<Message> waiting_;
};
