#pragma once

// Registers the records that cross threads in the worker's queued signals (the link's included).
void registerWorkerMetaTypes();
