/*
 * Reads the attribute through RawAttribute, with no trimming.
 */
#include "fibex/FibexElements.h"

namespace ovra::fibex {

std::string ElementId(const XmlNode& element)
{
    return RawAttribute(element, "ID");
}

}  // namespace ovra::fibex
