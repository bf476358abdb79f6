/*
 * Checks the digits meant for a label and reads the IMEI and ICCID held in the state buffer. The
 * readers return the text as it is stored, so it still has to go through the checks.
 */
#include "labels/LabelInputs.h"

#include "model/StateBuffer.h"
#include "model/StateTable.h"

namespace {

constexpr quint16 kIccidId = 8;
constexpr int kImeiBytes = 16;
constexpr int kIccidBytes = 20;

QString stateText(quint16 id, int bytes)
{
    return state_buffer().text(state_param_row(id)).left(bytes);
}

bool allDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

// Walks from the right, doubling every second digit: "79" gives 18 - 9 = 9, plus 7, sum 16, check
// digit 4. The characters must already be known to be digits.
int LabelInputs::luhnDigit(const QString &digits)
{
    int sum = 0;
    bool twice = true; // the digit left of the check digit is doubled
    for (int i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).unicode() - '0';
        if (twice) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        twice = !twice;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

bool LabelInputs::isValidImei(const QString &imei)
{
    if (imei.size() != ImeiDigits || !allDigits(imei))
        return false;
    return luhnDigit(imei.left(ImeiDigits - 1)) == imei.at(ImeiDigits - 1).unicode() - '0';
}

bool LabelInputs::isValidIccid(const QString &iccid)
{
    return !iccid.isEmpty() && iccid.size() <= MaxIccidDigits && allDigits(iccid);
}

QString LabelInputs::stateImei()
{
    return stateText(kImeiId, kImeiBytes);
}

QString LabelInputs::stateIccid()
{
    return stateText(kIccidId, kIccidBytes);
}
