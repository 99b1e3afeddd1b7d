#include "bench/measure.h"
#include "runtime/checkedsettings.h"

#include <QDir>

using namespace bench;

namespace {

constexpr int kBatch = 20;

/// A settings file of `keys` keys in groups of 20, as the suite's are: 2 KB for 50 keys, 166 KB for 4,000.
void fill(QSettings &settings, int keys)
{
    for (int key = 0; key < keys; ++key)
        settings.setValue(QString("group%1/key%2").arg(key / 20).arg(key), QString(32, QChar('a' + key % 26)));
    settings.sync();
}

/// The processor time of one write of a changed key, from a new object that writes it as it goes, as most of the
/// suite's writes come.
template <typename Settings>
double msEach(const QString &path, Settings make)
{
    const double start = cpuMs();
    for (int i = 0; i < kBatch; ++i)
        make(path)->setValue("group0/changed", i);
    return (cpuMs() - start) / kBatch;
}

void settingsWrite(benchmark::State &state, int keys)
{
    const QString folder = QDir::tempPath() + QString("/knubo-settings-%1").arg(keys);
    QDir().mkpath(folder);
    const QString checked = folder + "/checked.ini";
    const QString plain = folder + "/plain.ini";
    const auto makeChecked = [](const QString &path) { return std::make_unique<nxl::CheckedSettings>(path); };
    const auto makePlain = [](const QString &path) { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
    fill(*makeChecked(checked), keys);
    fill(*makePlain(plain), keys);

    Samples samples;
    while (state.KeepRunning()) {
        samples.work.push_back(msEach(checked, makeChecked));
        samples.baseline.push_back(msEach(plain, makePlain));
    }
    samples.reportRatio(state, "ms", 1.1);
    QDir(folder).removeRecursively();
}

BENCHMARK_CAPTURE(settingsWrite, small, 50)->Name("settingsWrite/small")->Iterations(51);
BENCHMARK_CAPTURE(settingsWrite, large, 4'000)->Name("settingsWrite/large")->Iterations(21);

} // namespace
