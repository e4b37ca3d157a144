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

protected:
    void run() override;
};
