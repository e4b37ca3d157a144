#include "dbapi/NameListText.h"

#include <cstring>

namespace ovra::dbapi {

NameListText::NameListText(char* buffer, uint32_t size, uint32_t* copied)
    : buffer_(buffer), size_(size), copied_(copied)
{
    if (size_ != 0) {
        std::memset(buffer_, 0, size_);
    }
    *copied_ = 0;
}

bool NameListText::Append(const std::string& name)
{
    const size_t separator = length_ == 0 ? 0 : 1;
    // The text and its terminating zero must stay within the buffer; a size of 0 leaves no room
    // even for the zero.
    if (length_ + separator + name.size() + 1 > size_) {
        return false;
    }
    if (separator != 0) {
        buffer_[length_] = ';';
    }
    std::memcpy(buffer_ + length_ + separator, name.data(), name.size());
    length_ += separator + name.size();
    buffer_[length_] = '\0';
    ++*copied_;
    return true;
}

bool NameListText::Full() const
{
    return length_ + 1 >= size_;
}

}  // namespace ovra::dbapi
