#pragma once

// What the editors of a file's name do to keep it valid.

#include <QString>

class QPlainTextEdit;

namespace knubodlg {

/// The characters that a name may not hold, as the user is told them.
inline constexpr char kForbiddenList[] = R"(\ / : * ? " < > |)";

/// Also drops line breaks and tabs.
QString withoutForbidden(QString text);

/// Removes the text from `start` to `end`, and with it the first half of a character that `start` would split.
void removeRange(QPlainTextEdit *edit, int start, int end);

} // namespace knubodlg
