// The sanitizers' settings for the fault and soak runs, built into the binaries so that every way of starting them applies them.
// SPDX-License-Identifier: GPL-3.0-or-later

// An undefined behaviour ends the run, as an address error does.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// A request no allocator could meet returns null, as the C library's does: a damaged
// PCX header makes SDL_image ask calloc for its negative bytes per line, and goes on
// to fail the load when calloc answers null.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

// Leaks that are not the program's:
// - libvorbisfile 1.3.7 loses the serial number list of _fetch_headers when ov_open or
//   ov_open_callbacks fails on a damaged header; the open answers < 0 and leaves
//   nothing to ov_clear.
// - The test window's GameWindow object, which the test support never deletes.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so.3\n"
           "leak:StartTestWindow\n";
}
