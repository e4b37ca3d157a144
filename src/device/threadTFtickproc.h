#pragma once
// The link tick thread: one link-layer tick every 50 ms.

#include <QThread>

#include <atomic>
#include <cstdint>

#include "platform/Event.h"

class OvraCommLib;

class threadTFtickproc : public QThread {
public:
    explicit threadTFtickproc(OvraCommLib* owner);

    static constexpr uint32_t kTickMs = 50;

    OvraCommLib* owner;
    std::atomic<uint8_t> running{0};
    /// Set as the last step of run(); read by the joiner after wait(), which makes everything
    /// the thread did visible to race checkers that cannot see inside Qt.
    std::atomic<uint8_t> finished{0};
    /// Signalled to end the thread's wait at once. Exists with the object, so a stop that comes
    /// before the thread has run is never missed.
    ovra::platform::Event wakeEvent;

protected:
    void run() override;
};
