// Linked into the test programs of sanitizer builds only. OpenGL drivers are
// loaded and unloaded behind SDL's back; once unloaded, their one-time
// allocations show up as leaks of an unknown module that no suppression can
// name. Keeping every library loaded lets the suppression file name them.
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
