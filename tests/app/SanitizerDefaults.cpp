// Sanitizer defaults of the window tests (used only when they are built with a sanitizer).
//
// The offscreen platform plugin of Qt 5 never frees its screen and cursor objects. Those leaks are
// suppressed by the plugin's name, which is the allocating frame, so the fast unwinder's stacks
// (which stop in Qt's libraries, built without frame pointers) are enough to match them; the slow
// unwinder would make every allocation of these tests ten times dearer.
extern "C" {

const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QGuiApplicationPrivate::createPlatformIntegration\n";
}

} // extern "C"
