#pragma once

#include <QString>

// The folders a test process runs in (see HermeticEnvironment.cpp).
class HermeticEnvironment
{
public:
    // The temporary folder that HOME and the XDG folders point into.
    static QString home();
    // HOME as the process was started with it, i.e. the user's real folder.
    static QString userHome();

    static constexpr const char *kUserHomeVariable = "ZARVO_TEST_USER_HOME";
};
