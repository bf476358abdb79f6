#pragma once

#include <QString>

// Checks of what goes on a label.
class LabelInputs
{
public:
    static constexpr int ImeiDigits = 15;
    static constexpr int MaxIccidDigits = 20;

    // 15 ASCII digits whose last is the Luhn check digit of the other 14.
    static bool isValidImei(const QString &imei);
    // 1 to 20 ASCII digits.
    static bool isValidIccid(const QString &iccid);
    // The Luhn check digit of a string of digits (the digit that completes it).
    static int luhnDigit(const QString &digits);

    // What the state buffer holds for a label: the IMEI (parameter 5, at most 16 bytes) and the
    // ICCID (parameter 8, at most 20 bytes), each up to its first zero byte.
    static QString stateImei();
    static QString stateIccid();
};
