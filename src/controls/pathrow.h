#pragma once

#include <QFont>
#include <QStringList>

namespace knubodlg {

/// What a NavigatePathWidget shows of a path, from left to right.
struct PathRow
{
    static constexpr int kArrowWidth = 8;
    static constexpr int kSpacing = 2;

    /// An empty text stands for an arrow. A name that runs over the end of the first line comes as two texts.
    QStringList pieces;
    /// Whether folders, or the end of the last one, were left out.
    bool elided = false;
};

/// Fits `path` into two lines of `lineWidth` pixels.
PathRow planPathRow(const QString &path, const QFont &font, int lineWidth, bool fillFromLeft);

} // namespace knubodlg
