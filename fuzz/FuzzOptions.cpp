// Linked into every harness: undefined behaviour ends the run like a crash (so libFuzzer keeps the
// input), and the libraries' diagnostic lines are formatted as usual but not printed.
#include <QtGlobal>

extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

namespace
{

void discardMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Installed before the first input, so that every debug line is built and dropped.
[[maybe_unused]] const bool kQuiet = (qInstallMessageHandler(discardMessage), true);

} // namespace
