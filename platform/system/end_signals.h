#pragma once
// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP and
// SIGQUIT) and the watch that ends a program which does not answer them.
// A handler only notes the request; the frame loop takes it (the window
// turns it into a close) and the program ends in order. With the watch
// started, a second request, or a first one the frame loop has not taken
// within the answer time, runs the forced end on the watch's own thread
// (the rest of the program may be stuck anywhere) and ends the process at
// once with the exit code the forced end returns.

namespace platform {

// Catches the four signals; one that is ignored (nohup) or handled already
// (by someone else, or caught before) stays as it is.
void CatchEndSignals();

// True once for each request the program has not taken yet: the frame
// loop's answer.
bool TakeEndRequest();

// Runs on the watch's thread; returns the exit code. why says what forced
// it, as a line for the log.
using ForcedEnd = int (*)(const char* why);

// Catches the signals and starts the watch. A forced end that does not
// return within a few seconds is cut short by SIGALRM (its default action
// ends the process). False when the watch cannot run (no thread, no pipe);
// the signals are still caught.
bool StartEndWatch(ForcedEnd forcedEnd, int answerMilliseconds);
// Ends the watch before the program returns from main; waits for a forced
// end already running, which ends the process itself.
void StopEndWatch();

}  // namespace platform
