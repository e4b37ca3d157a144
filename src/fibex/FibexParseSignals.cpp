#include "fibex/FibexElements.h"
#include "fibex/FibexReader.h"

namespace ovra::fibex {

namespace {

// Builds the signal of `element`; false when it lacks a name or a coding reference.
bool ReadSignal(tFibexDatabase& db, const QDomElement& element, tSignalInfo& signal)
{
    if (!FibexReader::GetElementText(element, "ho:SHORT-NAME", signal.name, true)) {
        return false;
    }
    FibexReader::GetElementText(element, "ho:DESC", signal.desc, true);
    signal.defaultValue = FibexReader::GetElementDouble(element, "fx:DEFAULT-VALUE", 0.0);
    const QDomElement codingRef = element.firstChildElement(QStringLiteral("fx:CODING-REF"));
    if (codingRef.isNull()) {
        return false;
    }
    signal.coding = &db.codings[codingRef.attribute(QStringLiteral("ID-REF")).toStdString()];
    return true;
}

}  // namespace

uint32_t FibexReader::ParseSignals()
{
    tFibexDatabase& db = *database;
    QDomNodeList elements;
    if (ElementsByPath(FibexRoot(), QStringLiteral("fx:ELEMENTS/fx:SIGNALS/fx:SIGNAL"), elements) !=
        xml::kPathFound) {
        return 0;  // a file without signals
    }
    ForEachElement(elements, [&db](const QDomElement& element) {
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
