#include "device/threadTFtickproc.h"

#include "device/OvraCommLib.h"

threadTFtickproc::threadTFtickproc(OvraCommLib* owner_) : owner(owner_) {}

void threadTFtickproc::run() {}
