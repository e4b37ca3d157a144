/*
 * Reads the signal elements into db.signals, keyed by element ID, and indexes them by name in
 * db.signalsByName. Each signal is linked to its coding, so ParseCodings must run first, which
 * RunSteps arranges.
 */
#include "fibex/FibexElements.h"
#include "fibex/FibexReader.h"

namespace ovra::fibex {

namespace {

// Builds the signal of `element`; false when it lacks a name or a coding reference.
bool ReadSignal(tFibexDatabase& db, const XmlNode& element, tSignalInfo& signal)
{
    if (!GetElementText(element, "ho:SHORT-NAME", signal.name, true)) {
        return false;
    }
    GetElementText(element, "ho:DESC", signal.desc, true);
    signal.defaultValue = GetElementDouble(element, "fx:DEFAULT-VALUE", 0.0);
    const XmlNode codingRef = ElementAtPath(element, "fx:CODING-REF");
    // A signal without CODING-REF is skipped and does not count as an error.
    if (codingRef.IsNull()) {
        return false;
    }
    signal.coding = &db.codings[RawAttribute(codingRef, "ID-REF")];
    return true;
}

}  // namespace

uint32_t FibexReader::ParseSignals()
{
    tFibexDatabase& db = *database;
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:ELEMENTS/fx:SIGNALS/fx:SIGNAL", elements)) {
        // Unlike ParseFrames, a missing signal list lets the load go on.
        return 0;  // a file without signals
    }
    ForEachElement(elements, [&db](const XmlNode& element) {
        tSignalInfo signal;
        if (!ReadSignal(db, element, signal)) {
            return;
        }
        tSignalInfo& stored = db.signals[ElementId(element)] = signal;
        db.signalsByName[stored.name] = &stored;
    });
    return 0;
}

}  // namespace ovra::fibex
