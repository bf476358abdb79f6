#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// A setting whose record differs between two settings files (or settings bases), or that only one
// of them holds; a missing side is empty (nullopt).
struct TSettingDifference {
    quint16 id = 0;
    quint16 subid = 0;
    std::optional<QByteArray> a;
    std::optional<QByteArray> b;
};

// Compares two runs of settings records setting by setting (identifier and subid). When a run holds
// a setting twice, its last record counts, as when the run is loaded.
class SettingsDiff
{
public:
    // The differences in the order of `a`'s records, then the settings only `b` holds, in its order.
    static QList<TSettingDifference> compare(const QByteArray &recordsA, const QByteArray &recordsB);
};
