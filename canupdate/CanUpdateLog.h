#pragma once

#include <QLoggingCategory>

// Diagnostic output of the CAN-processor update ("zarvo.canupdate"). Never the login, the
// password, the server key, the digest, the session id or a cookie.
Q_DECLARE_LOGGING_CATEGORY(lcCanUpdate)
