#pragma once
// The keep-alive thread: sends a keep-alive frame after a whole period without any frame sent.

#include <QThread>

#include <atomic>
#include <cstdint>

#include "platform/Event.h"

class OvraCommLib;

class threadKeepAliveproc : public QThread {
public:
    explicit threadKeepAliveproc(OvraCommLib* owner);

    static constexpr uint32_t kPeriodMs = 15000;

    OvraCommLib* owner;
    std::atomic<uint8_t> running{0};
    /// Set as the last step of run(); read by the joiner after wait(), which makes everything
    /// the thread did visible to race checkers that cannot see inside Qt.
    std::atomic<uint8_t> finished{0};
    /// Signalled to end the thread's wait at once; exists before the thread starts.
    ovra::platform::Event wakeEvent;

protected:
    void run() override;
};
