#include "randomrun.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

RandomRun::RandomRun()
{
    bool given = false;
    m_seed = qEnvironmentVariable("FORMS_RANDOM_SEED").toULongLong(&given);
    if (!given)
        m_seed = std::random_device()() | std::uint64_t(std::random_device()()) << 32;
    m_engine.seed(m_seed);
    // Printed before the run, so that a crash can be reproduced as well.
    qInfo().noquote() << note();
}

QByteArray RandomRun::note() const
{
    return "seed " + QByteArray::number(m_seed) + " (run with FORMS_RANDOM_SEED=" + QByteArray::number(m_seed)
        + " to repeat it)";
}

int RandomRun::below(int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(m_engine);
}

bool RandomRun::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_engine);
}

std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator serves every allocation and keeps freed
    // memory aside for a while, which malloc's own statistics cannot see.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

QStringList openFiles()
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    QStringList files;
    for (const QFileInfo &descriptor : descriptors.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // Each thread of Qt's thread pools holds its event loop's wakeup
        // descriptor; the pools start and retire threads as they please.
        const QString target = descriptor.symLinkTarget();
        if (!target.endsWith(QLatin1String("anon_inode:[eventfd]")))
            files << target;
    }
    files.sort();
    return files;
}
