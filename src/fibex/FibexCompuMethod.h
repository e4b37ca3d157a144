#pragma once
// Reads one ho:COMPU-METHOD of a FIBEX coding: its category decides what else is read.

#include "fibex/FibexRecords.h"

#include "xml/XmlIndex.h"

#include <map>
#include <string>

namespace ovra::fibex {

/// The method under `element`; its unit reference is resolved in `units` by insert-on-lookup.
tCompuMethod ReadCompuMethod(const xml::XmlNode& element, std::map<std::string, tUnitInfo>& units);

}  // namespace ovra::fibex
