// Leak checking for tests that run Qt: fontconfig keeps its caches for the
// life of the process, and on X11 Qt's D-Bus connection keeps a buffer that
// libdbus never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus\n"; }
