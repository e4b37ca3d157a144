#pragma once
// Releasing handler slots, shared by registration, dispatch and the tick. A released slot lowers
// its table's count only when it is the last one counted; free slots below are not compacted.

#include "link/Link.h"

namespace ovra::link {

/// Frees a reply-handler slot; if the slot carries a non-zero user word, its handler is first
/// called once with a data-less descriptor holding those words (time-out or cancellation).
void LinkReleasePending(LinkContext* context, size_t slot);
void LinkReleaseTypeHandler(LinkContext* context, size_t slot);
void LinkReleaseCatchAll(LinkContext* context, size_t slot);

}  // namespace ovra::link
