#pragma once

// The result of one download from the update server.
enum class ECanResult {
    Downloaded = 1,       // the file is there
    AuthorizationFailed = 2, // the server key is malformed, or the server refused the account (401 or 403
                             // to any request)
    ProcessorIdError = 3, // the session answer is malformed (no ";", or a bad session id)
    ConnectionFailed = 4, // connection, send or receive failure, a malformed or oversized answer
    NoUpdates = 5,        // the server lists no update for this processor
    RequestTooLong = 6,   // a request would not fit the request limit
    ShortFile = 7,        // the file is shorter than a firmware file can be
    Cancelled = 8,        // the user cancelled the download
    FileTooLarge = 9,     // the update file is larger than the file limit: no CAN firmware is that big
};
