#pragma once
// What the connection's three worker threads share: their owner, the running flag they loop on,
// and how a stop reaches them.

#include <QThread>

#include <atomic>
#include <cstdint>

#include "platform/Event.h"

class OvraCommLib;

class WorkerThread : public QThread {
public:
    explicit WorkerThread(OvraCommLib* owner_) : owner(owner_) {}

    /// Clears `running`; a thread that waits on its own event is woken at once.
    virtual void RequestStop() { running = 0; }

    OvraCommLib* owner;
    std::atomic<uint8_t> running{0};
    /// Set as the last step of run(); read by the joiner after wait(), which makes everything
    /// the thread did visible to race checkers that cannot see inside Qt.
    std::atomic<uint8_t> finished{0};

protected:
    void MarkFinished() { finished.store(1, std::memory_order_release); }
};

/// A worker that sleeps on its own wake event between rounds.
class PeriodicWorkerThread : public WorkerThread {
public:
    using WorkerThread::WorkerThread;

    void RequestStop() override
    {
        WorkerThread::RequestStop();
        wakeEvent.Set();
    }

    /// Signalled to end the thread's wait at once. Exists with the object, so a stop that comes
    /// before the thread has run is never missed.
    ovra::platform::Event wakeEvent;
};
