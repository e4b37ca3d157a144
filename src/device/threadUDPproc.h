#pragma once
// The UDP receive thread: reads the device's datagrams and feeds them to the link receiver.

#include <QThread>

#include <atomic>
#include <cstdint>

class OvraCommLib;

class threadUDPproc : public QThread {
public:
    explicit threadUDPproc(OvraCommLib* owner);

    OvraCommLib* owner;
    std::atomic<uint8_t> running{0};
    /// Set as the last step of run(); read by the joiner after wait(), which makes everything
    /// the thread did visible to race checkers that cannot see inside Qt.
    std::atomic<uint8_t> finished{0};

protected:
    void run() override;
};
