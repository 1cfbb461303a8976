// Leak checking for tests that run Qt: fontconfig keeps its caches for the
// life of the process and never frees them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
