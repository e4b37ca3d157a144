#include "device/threadKeepAliveproc.h"

#include "device/OvraCommLib.h"

threadKeepAliveproc::threadKeepAliveproc(OvraCommLib* owner_) : owner(owner_) {}

void threadKeepAliveproc::run() {}
