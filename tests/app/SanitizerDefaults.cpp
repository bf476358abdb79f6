// Sanitizer defaults of the window tests (used only when they are built with a sanitizer).
//
// The offscreen platform plugin of Qt 5 never frees its screen and cursor objects. Those leaks are
// suppressed by the plugin's name, which needs full allocation stacks: the fast unwinder stops in
// the Qt libraries, which are built without frame pointers. Settings from the environment still
// take precedence.
extern "C" {

const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QGuiApplicationPrivate::createPlatformIntegration\n";
}

} // extern "C"
