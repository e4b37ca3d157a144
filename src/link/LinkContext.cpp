// Creation, reset and release of a link context, and the cleared frame descriptor.

#include "link/Link.h"

#include <new>

namespace ovra::link {

LinkContext* LinkCreate(uint32_t role)
{
    // Value-initialised rather than raw memory: the context holds atomics.
    LinkContext* context = new (std::nothrow) LinkContext{};
    if (context != nullptr)
        LinkInit(context, role);
    return context;
}

bool LinkInit(LinkContext* context, uint32_t role)
{
    if (context == nullptr)
        return false;
    LinkOwner* const owner = context->owner;
    const uint32_t sentFlag = context->sentFlag.load();
    const LinkDatagramSink sink = context->datagramSink;

    // Rebuild the whole block in place so no field can be missed; the context is trivially
    // destructible, so nothing is leaked by overwriting it.
    new (context) LinkContext{};
    context->socket = ovra::platform::kNoSocket;
    context->owner = owner;
    context->sentFlag.store(sentFlag);
    context->datagramSink = sink;
    context->role = role;
    return true;
}

void LinkFree(LinkContext* context)
{
    delete context;
}

void LinkFrameClear(LinkFrame* frame)
{
    if (frame != nullptr)
        *frame = LinkFrame{};
}

}  // namespace ovra::link
