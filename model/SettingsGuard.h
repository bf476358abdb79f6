#pragma once

#include <QByteArray>

// What makes settings worth writing to a tracker: an access PIN (its first byte not zero). Settings
// without one (a blank image, a template) would leave the tracker without its PIN and servers, and
// are never written: the window refuses them, and so does the command line before it connects.
namespace SettingsGuard
{

// The process-wide settings image holds settings.
bool imageHoldsSettings();
// A settings payload's records give the access PIN.
bool payloadHoldsSettings(const QByteArray &payload);

} // namespace SettingsGuard
