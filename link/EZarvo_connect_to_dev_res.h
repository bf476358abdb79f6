#pragma once

#include <QMetaType>
#include <cstdint>

// Result of opening a connection to a tracker; the values are those of the relay server's
// connect result.
enum EZarvo_connect_to_dev_res : uint8_t {
    CONNECT_OK = 0,
    CONNECT_FAILED = 1,
    CONNECT_NOT_FOUND = 2,
    CONNECT_BUSY = 3,
    CONNECT_NO_ANSWER = 255,
};

Q_DECLARE_METATYPE(EZarvo_connect_to_dev_res)
