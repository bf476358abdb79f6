/*
 * Defines lcCanUpdate once, so its users share a single category.
 */
#include "canupdate/CanUpdateLog.h"

Q_LOGGING_CATEGORY(lcCanUpdate, "zarvo.canupdate")
