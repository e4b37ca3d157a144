#pragma once
// The text of a name list in a host buffer: names joined by ";", zero-terminated, never longer
// than the buffer's size minus one.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ovra::dbapi {

class NameListText {
public:
    /// Empties the host's buffer (all `size` bytes) and sets *copied to 0.
    NameListText(char* buffer, uint32_t size, uint32_t* copied);

    /// Appends `name` when it fits, counting it in *copied; false (nothing written) when not.
    /// With size 0 no name fits.
    bool Append(const std::string& name);

    /// True when not even one more character would fit.
    bool Full() const;

private:
    char* buffer_;
    size_t size_;
    size_t length_ = 0;
    uint32_t* copied_;
};

}  // namespace ovra::dbapi
