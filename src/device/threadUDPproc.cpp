#include "device/threadUDPproc.h"

#include "device/OvraCommLib.h"

threadUDPproc::threadUDPproc(OvraCommLib* owner_) : owner(owner_) {}

void threadUDPproc::run() {}
