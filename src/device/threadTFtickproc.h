#pragma once
// The link tick thread: one link-layer tick every 50 ms.

#include <cstdint>

#include "device/WorkerThread.h"

class threadTFtickproc : public PeriodicWorkerThread {
public:
    using PeriodicWorkerThread::PeriodicWorkerThread;

    static constexpr uint32_t kTickMs = 50;

protected:
    void run() override;
};
