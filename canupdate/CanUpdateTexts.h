#pragma once

#include "canupdate/ECanResult.h"
#include "worker/TCan_boot_inf.h"

#include <QString>

// The texts of the CAN-processor update, translated in the MainWindow context when called.
namespace CanUpdateTexts
{

// The status-bar message of a download's result.
QString result(ECanResult result);
// The CAN processor's information: the heading, the version, the firmware date and the update
// percentage, each line ending with a line break.
QString information(const TCan_boot_inf &boot, int percent);
// The first line alone (what the label shows before anything was read).
QString heading();

QString downloading();
QString accountRefused();
QString trackerChanged();
QString updated();
QString stalled();
// The title of the download's progress dialog.
QString progressTitle();
// The worker could not hand the file to the tracker (the worker says why).
QString uploadFailed();
QString settingsDownloaded();

} // namespace CanUpdateTexts
