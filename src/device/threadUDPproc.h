#pragma once
// The UDP receive thread: reads the device's datagrams and feeds them to the link receiver.

#include "device/WorkerThread.h"

class threadUDPproc : public WorkerThread {
public:
    using WorkerThread::WorkerThread;

protected:
    void run() override;
};
