/*
 * Defines the logging category that the worker's debug output goes through.
 */
#include "worker/WorkerLog.h"

Q_LOGGING_CATEGORY(lcWorker, "zarvo.worker")
