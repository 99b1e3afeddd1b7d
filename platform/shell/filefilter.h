#pragma once

#include <QString>

/// Which component of the suite opens a file, by its suffix (without the dot, in any case).
class KFileFilter
{
public:
    enum Type { Unknown = 0, Writer = 1, Presentation = 2, Spreadsheet = 3, Pdf = 4 };

    static const KFileFilter *instance();

    Type getFileFilterType(const QString &suffix) const;
    bool isSupportExt(int type, const QString &suffix) const;
};
