#pragma once

#include <QString>

/// The folder of the local sample documents in the data folder. It is made and filled on first use.
QString localSamplesFolder();
