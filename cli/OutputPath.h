#pragma once

#include <QString>

// A file a command is to write, checked before any tracker is touched: its folder must exist and be
// writable, and the name must not be a folder itself. What a check cannot foresee (a full disk)
// still fails at the write.
class OutputPath
{
public:
    // True when `fileName` can be written; else false with *error saying why.
    static bool check(const QString &fileName, QString *error);
};
