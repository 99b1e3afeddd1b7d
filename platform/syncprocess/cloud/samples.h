#pragma once

#include "syncprocess/cloud/folder.h"

namespace cloud {

enum class SampleDocuments { With, Without };

/// Fills a cloud folder that has no description yet from samples/*.json; true as well when it has one.
///
/// Each sample is merged into the description, except its list "documents". An entry of that list holds a file's
/// attributes, its "name", its "text", optionally "textRepeats" for a text that many times as long, and "earlierTexts"
/// for the versions before it.
bool createSampleCloud(const Folder &folder, SampleDocuments documents = SampleDocuments::With);

} // namespace cloud
