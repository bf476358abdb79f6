#pragma once

#include "model/TDeviceProfile.h"

#include <QtGlobal>

// One row of a flat settings page: a check_edit_widget over the bytes of a setting from `byte` on,
// as many as the value type is wide. Caption and tool tip are translated in the MainWindow context
// (a null tool tip: none). The row is offered when `condition` is null or the profile field it
// names is non-zero.
struct TCheckRow {
    const char *caption;
    const char *tooltip;
    quint16 id;
    quint8 byte;
    quint8 type;
    bool check;
    bool spin;
    qint32 min;
    qint32 max;
    quint8 TDeviceProfile::*condition;

    bool offeredBy(const TDeviceProfile &profile) const { return !condition || profile.*condition != 0; }
};
