#pragma once

#include <QLoggingCategory>

// Diagnostic output of the settings editors and pages ("zarvo.settings"). Field places only, never
// a value: the image holds PINs, passwords and keys.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
