/*
 * Opens the log, writes a start and a stop line, and closes it again.
 */
#include "core/log.h"

int main() {
  util::Log::Instance().Open("pz2.log", false);
  LOG(MSG_INIT) << "pz2 started";
  LOG(MSG_INIT) << "pz2 stopped";
  util::Log::Instance().Close();
  return 0;
}
