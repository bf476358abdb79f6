#pragma once

#include <QLoggingCategory>

// Diagnostic output of the device data model ("zarvo.model").
Q_DECLARE_LOGGING_CATEGORY(lcModel)
