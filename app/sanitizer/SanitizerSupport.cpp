// Mesa and the sound libraries keep allocations for the life of the process and are
// unloaded before the leak check runs, which leaves their frames unnamed. Keeping them
// loaded lets the check name them, and these suppressions keep it to our own leaks.
// g++ tells of AddressSanitizer with a macro, clang 14 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SKIPSTONE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKIPSTONE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(SKIPSTONE_ADDRESS_SANITIZER)

#include <dlfcn.h>
#include <initializer_list>

namespace {
struct KeepDriversLoaded {
    KeepDriversLoaded() {
        const char* libraries[] = {"libEGL.so.1",    "libEGL_mesa.so.0", "libGLESv2.so.2",
                                   "libglapi.so.0",  "libgbm.so.1",      "libLLVM-15.so.1",
                                   "libasound.so.2", "libopenal.so.1",   "libGLX_mesa.so.0",
                                   "libdrm.so.2"};
        for (const char* library : libraries) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
        for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                   "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
            dlopen(driver, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
    }
} keepDriversLoaded;
} // namespace

// The leak check guesses the layout of a loaded library's thread-local block from its
// address; some heap layouts make it guess wrong and scan a range that is not there, which
// crashes it at exit. Without intercepting those blocks it never guesses.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libEGL.so\n"
           "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libLLVM-15.so\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libdrm.so\n"
           "leak:libasound.so\n"
           "leak:libopenal.so\n"
           "leak:libSDL2-2.0.so\n";
}

#endif
