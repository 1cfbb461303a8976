// Sanitizer settings for the sanitized build of the tool, which the tests run.
//
// GLib and the GL drivers allocate buffers once and never free them. Their
// stacks cannot be unwound in full: the slow unwinder deadlocks when the GL
// thread allocates while unwinding. So allocations made through GLib are not
// reported; the players' own tests check the players for leaks.

extern "C" const char* __lsan_default_suppressions() { return "leak:libglib-2.0.so\n"; }
