/*
 * Gathers the shared test headers and lets GoogleTest print Qt's strings and byte arrays as text.
 */
#pragma once

// What every test file includes.

#include "support/clock.h"
#include "support/files.h"
#include "support/looks.h"
#include "support/records.h"

#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Global like QString itself, so that argument-dependent lookup finds it.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << testing::PrintToString(bytes.toStdString());
}
