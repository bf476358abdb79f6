/*
 * Lists the state parameters of a group as JSON, taking the rows from the state table, the bytes
 * from the shared state buffer and the availability from the device profile. group() builds one
 * object per row and value() converts its bytes by type. notReceived() works on the array group()
 * returns, relying on its "received", "name" and "id" keys.
 */
#include "cli/StateJson.h"

#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "model/Cp1251.h"

#include <QJsonObject>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

QList<int> StateJson::groupsOffered(const TDeviceProfile &p)
{
    struct TOptional {
        int group;
        quint8 TDeviceProfile::*flag;
    };
    // Pairs each optional group with the profile flag that enables it; the table's order is the
    // order of the result.
    static constexpr TOptional optional[] = {
        {4, &TDeviceProfile::can_numeric},        {5, &TDeviceProfile::can_dashboard},
        {6, &TDeviceProfile::can_guard},          {7, &TDeviceProfile::can_special},
        {10, &TDeviceProfile::has_extension_unit}, {12, &TDeviceProfile::has_radio_tag_scanner},
    };
    QList<int> groups = {0, 1, 2, 3};
    for (const TOptional &o : optional) {
        if (p.*o.flag)
            groups << o.group;
    }
    return groups;
}

QJsonArray StateJson::group(int group, const TDeviceProfile &profile, int language)
{
    QJsonArray out;
    int first = 0;
    int last = -1;
    if (!state_group_rows(group, &first, &last))
        return out;
    for (int r = first; r <= last; ++r) {
        const TStateParam &row = state_params[r];
        // Group 9 is the device type alone, which every tracker has.
        if (group != 9 && !state_param_available(row.id, profile))
            continue;
        QJsonObject o;
        o.insert(QStringLiteral("id"), int(row.id));
        o.insert(QStringLiteral("name"), row.name(language));
        o.insert(QStringLiteral("type"), int(row.type));
        // A value the tracker withheld or answered wrongly was not stored: the slot holds nothing of
        // this tracker's, so it is shown as missing, never as a number.
        bool received = false;
        // The buffer is addressed by the row's index in the state table, not by the parameter's
        // id.
        const QByteArray bytes = state_buffer().value(r, &received);
        o.insert(QStringLiteral("value"), received ? value(row.type, bytes) : QJsonValue(QJsonValue::Null));
        o.insert(QStringLiteral("received"), received);
        out.append(o);
    }
    return out;
}

QStringList StateJson::notReceived(const QJsonArray &parameters)
{
    QStringList out;
    for (const QJsonValue &v : parameters) {
        const QJsonObject o = v.toObject();
        if (!o.value(QStringLiteral("received")).toBool())
            out << QStringLiteral("%1 (%2)")
                       .arg(o.value(QStringLiteral("name")).toString())
                       .arg(o.value(QStringLiteral("id")).toInt());
    }
    return out;
}

double StateJson::shortestFloat(float f)
{
    if (!std::isfinite(f))
        return double(f);
    char buf[32];
    // Tries ever more digits until the text reads back as the same float; 9 significant digits are
    // enough for any float. For 0.1f the first try, "0.1", already matches, so JSON shows 0.1 and
    // not 0.10000000149011612.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, double(f));
        const double d = std::strtod(buf, nullptr);
        if (float(d) == f)
            return d;
    }
    return double(f);
}

QJsonValue StateJson::value(quint8 type, const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    // Each number type checks its length first; bytes too short for their type leave the switch
    // and are returned as hex.
    switch (type) {
    case ValueU8:
    case ValueFlag:
        if (bytes.size() >= 1)
            return int(b[0]);
        break;
    case ValueU16:
        if (bytes.size() >= 2)
            return int(qFromLittleEndian<quint16>(b));
        break;
    case ValueU32:
        // A double holds every 32-bit value exactly, while an int would not fit those above
        // 2147483647.
        if (bytes.size() >= 4)
            return double(qFromLittleEndian<quint32>(b));
        break;
    case ValueFloat:
        if (bytes.size() >= 4) {
            const quint32 raw = qFromLittleEndian<quint32>(b);
            float f;
            std::memcpy(&f, &raw, sizeof f);
            // JSON has no infinity or NaN, so these become null; "received" stays true in group(),
            // which tells them from a missing value.
            if (!std::isfinite(f))
                return QJsonValue(QJsonValue::Null);
            return shortestFloat(f);
        }
        break;
    case ValueText:
        return Cp1251::decodeField(bytes);
    default:
        break;
    }
    return QString::fromLatin1(bytes.toHex());
}
