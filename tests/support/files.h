#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace test {

/// `relative` inside this test's own KNUBO_HOME, which is removed when the test ends.
QString homePath(const QString &relative = {});

/// `relative` inside the installation folder that the build laid out.
QString installPath(const QString &relative = {});

/// Gives this process `home` for its data and runtime files, the installation that the build laid out, the offscreen
/// platform and a fixed locale. Called before the application is made.
void isolateProcess(const QString &home);

/// Writes the file, making its folders, and returns `path`.
QString writeFile(const QString &path, const QByteArray &content);

QByteArray readFile(const QString &path);

/// Saves a picture of the widget as screenshots/`name`.png in the build folder, `name`-2x.png at twice the density.
void screenshot(QWidget *widget, const QString &name);

} // namespace test
