#pragma once
// The process's own resources, for tests that show nothing is left behind or that make a
// resource run out on purpose.

namespace ovra::test {

/// Descriptors the process holds open now (sockets, files, pipes).
int OpenDescriptorCount();
/// Threads the process runs now. A thread just joined may take a moment to leave the count.
int ThreadCount();

/// While it lives, opening any new descriptor fails (the soft limit on descriptors is 0);
/// descriptors already open keep working. Restores the limit when it goes.
class NoNewDescriptors {
public:
    NoNewDescriptors();
    ~NoNewDescriptors();
    NoNewDescriptors(const NoNewDescriptors&) = delete;
    NoNewDescriptors& operator=(const NoNewDescriptors&) = delete;

private:
    unsigned long long softLimit_ = 0;
};

}  // namespace ovra::test
