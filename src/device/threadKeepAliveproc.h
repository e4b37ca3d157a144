#pragma once
// The keep-alive thread: sends a keep-alive frame after a whole period without any frame sent.

#include <cstdint>

#include "device/WorkerThread.h"

class threadKeepAliveproc : public PeriodicWorkerThread {
public:
    using PeriodicWorkerThread::PeriodicWorkerThread;

    static constexpr uint32_t kPeriodMs = 15000;

protected:
    void run() override;
};
