#pragma once

namespace knubodlg {

/// The text, before translation, for the result code with which a document page has refused a rename.
const char *renameResultName(int code);

} // namespace knubodlg
