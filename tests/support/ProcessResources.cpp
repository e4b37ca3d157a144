/*
 * Counts descriptors and threads as the entries of /proc/self/fd and /proc/self/task, and lowers
 * the soft descriptor limit to zero while a NoNewDescriptors lives.
 */
#include "support/ProcessResources.h"

#include <QDir>

#include <sys/resource.h>

#include <stdexcept>

namespace ovra::test {
namespace {

int EntriesOf(const char* directory)
{
    // NoDotAndDotDot drops . and .., so the count is one per descriptor or thread.
    return static_cast<int>(QDir(directory).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

}  // namespace

int OpenDescriptorCount()
{
    return EntriesOf("/proc/self/fd");
}

int ThreadCount()
{
    return EntriesOf("/proc/self/task");
}

NoNewDescriptors::NoNewDescriptors()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        throw std::runtime_error("cannot read the descriptor limit");
    softLimit_ = limit.rlim_cur;
    // Only the soft limit drops; the hard limit is kept, which lets the destructor raise the soft
    // limit back.
    limit.rlim_cur = 0;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        throw std::runtime_error("cannot lower the descriptor limit");
}

NoNewDescriptors::~NoNewDescriptors()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(softLimit_);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace ovra::test
