/*
 * Defines, in one place, the logging category that the header declares.
 */
#include "model/ModelLog.h"

Q_LOGGING_CATEGORY(lcModel, "zarvo.model")
