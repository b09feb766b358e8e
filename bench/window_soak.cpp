// Runs the wave generator in the real window and reports what it costs:
//   window_soak SECONDS [MARK]
// prints the ticks seen, the process's CPU use over the run (percent of one core) and its
// resident memory after MARK seconds (default 60, or the end when the run is shorter) and at
// the end. A measuring tool for Linux: it reads /proc and getrusage.
#include "app/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("varnholt");
    const QStringList args = QApplication::arguments();
    const int seconds = args.size() > 1 ? args.at(1).toInt() : 10;
    const int mark = std::min(args.size() > 2 ? args.at(2).toInt() : 60, seconds);

    TForm1 form;
    form.show();
    long ticks = 0;
    QObject::connect(form.findChild<QTimer*>("Timer1"), &QTimer::timeout, [&ticks] { ++ticks; });
    long markKiB = 0;
    double cpuStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(500, [&] { // once the window is up
        cpuStart = CpuSeconds();
        wall.start();
        form.findChild<QPushButton*>("BitBtn1")->click();
        QTimer::singleShot(mark * 1000, [&] { markKiB = ResidentKiB(); });
        QTimer::singleShot(seconds * 1000, [&] { QApplication::quit(); });
    });
    QApplication::exec();

    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("seconds=%.1f ticks=%ld ticks_per_second=%.1f cpu_percent=%.2f "
                "rss_kib_at_%ds=%ld rss_kib_at_end=%ld\n",
                elapsed, ticks, static_cast<double>(ticks) / elapsed,
                100.0 * (CpuSeconds() - cpuStart) / elapsed, mark, markKiB, ResidentKiB());
    return 0;
}
