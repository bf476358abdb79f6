#pragma once

#include <QLoggingCategory>

// Diagnostics of the device link ("zarvo.link"); switch off with QT_LOGGING_RULES="zarvo.link.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcLink)
