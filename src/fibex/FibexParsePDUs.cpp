#include "fibex/FibexElements.h"
#include "fibex/FibexReader.h"
#include "fibex/FibexPduType.h"

#include <set>

namespace ovra::fibex {

namespace {

constexpr uint32_t kNoPdus = 6;
constexpr uint16_t kNoUpdateBit = 0xFFFF;

// Reads the PDUs of one file. Remembers the keys of the update-bit pseudo-signals it stored, so
// that a later instance of the same signal may replace its own pseudo-signal but never a real
// signal stored under such a key.
class PduReader {
public:
    explicit PduReader(tFibexDatabase& db) : db_(db) {}

    void ReadPdu(const XmlNode& element)
    {
        tPDUInfo pdu;
        if (!GetElementText(element, "ho:SHORT-NAME", pdu.name, true)) {
            return;
        }
        GetElementText(element, "ho:DESC", pdu.desc, true);
        if (!GetElementUShortOpt(element, "fx:BYTE-LENGTH", pdu.byteLength)) {
            return;
        }
        if (GetElementText(element, "fx:PDU-TYPE", pdu.pduTypeName, true)) {
            pdu.pduType = PduTypeCode(pdu.pduTypeName);
        }
        const std::string pduId = ElementId(element);
        XmlNodeList instances;
        ElementsAtPath(element, "fx:SIGNAL-INSTANCES/fx:SIGNAL-INSTANCE", instances);
        pdu.signalInstanceCount = static_cast<int32_t>(instances.count());
        ForEachElement(instances, [&](const XmlNode& instance) {
            pdu.signalInstances.append(ReadInstance(instance, pduId));
        });
        db_.pdus[pduId] = pdu;
    }

private:
    tSignalInstance* ReadInstance(const XmlNode& element, const std::string& pduId)
    {
        tSignalInstance instance;
        instance.signalUpdateBitPosition = kNoUpdateBit;
        GetElementText(element, "ho:DESC", instance.desc, true);
        GetElementUShortOpt(element, "fx:BIT-POSITION", instance.bitPosition);
        GetElementUShortOpt(element, "fx:SIGNAL-UPDATE-BIT-POSITION",
                            instance.signalUpdateBitPosition);
        GetElementBoolOpt(element, "fx:IS-HIGH-LOW-BYTE-ORDER", instance.isHighLowByteOrder);
        std::string signalRef;
        GetAttributeText(element, "fx:SIGNAL-REF", "ID-REF", signalRef, true);
        tSignalInfo& signal = db_.signals[signalRef];
        instance.signal = &signal;

        // The signal keeps the placement of the last instance that names it.
        signal.bitPosition = instance.bitPosition;
        signal.isHighLowByteOrder = instance.isHighLowByteOrder;
        signal.pduId = pduId;

        tSignalInstance& stored = db_.signalInstances[ElementId(element)] = instance;
        stored.updateBitSignal =
            stored.signalUpdateBitPosition == kNoUpdateBit
                ? nullptr
                : StoreUpdateBitSignal(signalRef, signal, stored.signalUpdateBitPosition);
        return &stored;
    }

    // The pseudo-signal "<name>_UB" under "<reference>_UB"; null when a real signal already
    // holds that key (it keeps its record and coding).
    tSignalInfo* StoreUpdateBitSignal(const std::string& signalRef, const tSignalInfo& signal,
                                      uint16_t position)
    {
        const std::string key = signalRef + "_UB";
        if (db_.signals.count(key) != 0 && pseudoKeys_.count(key) == 0) {
            return nullptr;
        }
        tSignalInfo pseudo;
        pseudo.name = signal.name + "_UB";
        pseudo.bitPosition = position;
        tSignalInfo& stored = db_.signals[key] = pseudo;
        pseudoKeys_.insert(key);
        db_.signalsByName[stored.name] = &stored;
        return &stored;
    }

    tFibexDatabase& db_;
    std::set<std::string> pseudoKeys_;
};

}  // namespace

uint32_t FibexReader::ParsePDUs()
{
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:ELEMENTS/fx:PDUS/fx:PDU", elements)) {
        return kNoPdus;
    }
    PduReader reader(*database);
    ForEachElement(elements, [&reader](const XmlNode& element) { reader.ReadPdu(element); });
    return 0;
}

}  // namespace ovra::fibex
