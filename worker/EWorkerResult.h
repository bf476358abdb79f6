#pragma once

#include <cstdint>

// Result of one of the worker's exchanges or transfers.
enum EWorkerResult : uint8_t {
    ResultFailed = 0,
    ResultDone = 1,
    ResultCancelled = 2,
    ResultNoAnswer = 255, // the tracker did not answer in time
};
