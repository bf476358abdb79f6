#pragma once

// Registers the application's compiled-in resources (icons, logos, the English translation
// ":/QtLanguage_en.qm"). Resources in a static library are not registered by themselves; the
// program and the tests call this before they use them. Safe to call more than once.
void initZarvoResources();
