#pragma once

namespace syncprocess {

/// Serves the host whose socket is the one argument, until that socket closes.
int run(int &argc, char **argv);

} // namespace syncprocess
