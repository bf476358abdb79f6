#pragma once

#include <QLoggingCategory>

// Diagnostics of label composition and printing.
Q_DECLARE_LOGGING_CATEGORY(lcLabels)
