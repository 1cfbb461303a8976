// Sanitizer settings for tests that draw through real video sinks (GL).
//
// Slow unwinding deadlocks in Mesa's GL threads, and fast unwinding stops at
// the first GLib frame (GLib has no frame pointers), so a GLib allocation
// left at exit cannot be told from GLib's own: those are not reported here.
// Objects of the program's own code keep their whole stacks and are checked.
// Two libraries that plugins load leak from their own constructors.
//
// As in SanitizerDefaults.cpp, the dynamic TLS of GStreamer's pooled threads
// is not tracked: a stale record of it crashes the leak check at exit.

extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libglib-2.0.so\n"
         "leak:libsrt-gnutls.so\n"
         "leak:libubsan.so\n";
}
