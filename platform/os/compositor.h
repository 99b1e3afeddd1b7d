#pragma once

namespace os {

/// Whether windows can be seen through. On X11 that takes a compositor; without one, what is clear shows black.
bool hasTranslucentWindows();

} // namespace os
