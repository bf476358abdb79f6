#pragma once

#include <QLoggingCategory>

// Diagnostics of the tracker worker ("zarvo.worker").
Q_DECLARE_LOGGING_CATEGORY(lcWorker)
