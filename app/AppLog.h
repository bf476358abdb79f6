#pragma once

#include <QLoggingCategory>

// Diagnostics of the window layer ("zarvo.app").
Q_DECLARE_LOGGING_CATEGORY(lcApp)
