#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <unistd.h>

// What /proc says of a process ("self" for this one).

// Resident memory in MiB.
inline double residentMiB(const QString &pid) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

// CPU seconds (user + system) so far, of all its threads.
inline double cpuSeconds(const QString &pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

// CPU seconds so far of the process's threads that `counts(thread id, thread name)` picks.
template <typename Predicate> double threadsCpuSeconds(const QString &pid, Predicate counts) {
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double sum = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + u'/' + task + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && counts(task, comm.readAll().trimmed()))
            sum += cpuSeconds(pid + QStringLiteral("/task/") + task);
    }
    return sum;
}

// CPU seconds so far of the process's threads of Mesa's software renderer (named "llvmpipe-N"):
// its drawing, when there is no GPU.
inline double softwareDrawingCpuSeconds(const QString &pid) {
    return threadsCpuSeconds(
        pid, [](const QString &, const QByteArray &name) { return name.startsWith("llvmpipe"); });
}

// The one-minute load average of the machine.
inline double loadAverage() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    return loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().split(' ').value(0).toDouble() : 0;
}

// Its threads now.
inline int threadCount(const QString &pid) {
    return int(QDir(QStringLiteral("/proc/%1/task").arg(pid))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// Its open file descriptors now.
inline int openFileCount(const QString &pid) {
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}
