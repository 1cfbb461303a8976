// Sanitizer settings for the headless tests that run GStreamer.
//
// GLib is built without frame pointers, so a leak's stack is only whole when
// unwound slowly; with it, the buffers GLib allocates in its library
// constructors (and never frees) can be told apart from real leaks. (Slow
// unwinding deadlocks in Mesa's GL threads: tests that draw with GL link
// DrawingSanitizerDefaults.cpp instead.)
//
// GStreamer runs its tasks on pooled threads that live until the process
// ends. The sanitizer's record of their dynamic TLS (kept by intercepting
// __tls_get_addr) can end up holding a stale range, and the leak check at exit
// then crashes reading it ("Tracer caught signal 11"), seen in about one run
// in three of this whole program. Without the interception the dynamic TLS of
// loaded modules is not scanned; nothing of ours lives there.

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_init\n"; }
