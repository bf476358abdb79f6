/*
 * Gives the declared logging category its one definition and its name.
 */
#include "settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "zarvo.settings")
