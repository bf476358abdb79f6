/*
 * Enters the link's argument types in Qt's run-time type registry under the names that
 * string-based queued connections look up, so it must run before those are made.
 */
#include "link/LinkMetaTypes.h"

#include "link/EZarvo_connect_to_dev_res.h"
#include "link/TDeviceToConfigInfo.h"
#include "link/TDeviceToConnect.h"
#include "model/TServerAddress.h"

#include <QList>

void registerLinkMetaTypes()
{
    qRegisterMetaType<TDeviceToConfigInfo>("TDeviceToConfigInfo");
    qRegisterMetaType<QList<TDeviceToConfigInfo>>("QList<TDeviceToConfigInfo>");
    qRegisterMetaType<TDeviceToConnect>("TDeviceToConnect");
    qRegisterMetaType<TServerAddress>("TServerAddress");
    qRegisterMetaType<EZarvo_connect_to_dev_res>("EZarvo_connect_to_dev_res");
}
