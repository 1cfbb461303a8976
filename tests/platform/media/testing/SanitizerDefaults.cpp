// Sanitizer settings for the headless tests that run GStreamer.
//
// GLib is built without frame pointers, so a leak's stack is only whole when
// unwound slowly; with it, the buffers GLib allocates in its library
// constructors (and never frees) can be told apart from real leaks. (Slow
// unwinding deadlocks in Mesa's GL threads: tests that draw with GL link
// DrawingSanitizerDefaults.cpp instead.)

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_init\n"; }
