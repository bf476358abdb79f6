#pragma once

// Registers the link's records for queued signals; safe to call more than once.
void registerLinkMetaTypes();
