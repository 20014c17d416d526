#ifndef RANDOMRUN_H
#define RANDOMRUN_H

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <random>

// The dice of a long random run, reproducible from its seed: the one in the
// FORMS_RANDOM_SEED environment variable, or a new one each run. Failures
// quote note(), which tells how to run the same actions again.
class RandomRun
{
public:
    RandomRun();

    std::uint64_t seed() const { return m_seed; }
    QByteArray note() const;

    // A whole number from 0 to count - 1.
    int below(int count);
    bool chance(double probability);

private:
    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
};

// The bytes that the process holds allocated on the heap now.
std::size_t heapInUse();

// The files, pipes and sockets that the process holds open now, sorted.
QStringList openFiles();

#endif
