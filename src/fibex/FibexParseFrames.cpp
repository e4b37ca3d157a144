#include "fibex/FibexElements.h"
#include "fibex/FibexReader.h"
#include "fibex/FibexPduType.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kNoFrames = 6;
constexpr uint16_t kNoUpdateBit = 0xFFFF;

// Stores the PDU instance of `element` and returns it; null when it lacks a byte-aligned bit
// position or a PDU reference.
tPDUInstance* ReadPduInstance(tFibexDatabase& db, const QDomElement& element)
{
    tPDUInstance instance;
    FibexReader::GetElementText(element, "ho:DESC", instance.desc, true);
    if (!FibexReader::GetElementUShortOpt(element, "fx:BIT-POSITION", instance.bitPosition) ||
        instance.bitPosition % 8 != 0) {
        return nullptr;
    }
    instance.isHighLowByteOrder =
        FibexReader::GetElementBool(element, "fx:IS-HIGH-LOW-BYTE-ORDER", 0);
    const uint32_t updateBit =
        FibexReader::GetElementUInt(element, "fx:PDU-UPDATE-BIT-POSITION", kNoUpdateBit);
    instance.pduUpdateBitPosition = static_cast<uint16_t>(updateBit & 0xFFFFu);
    if (!FibexReader::GetAttributeText(element, "fx:PDU-REF", "ID-REF", instance.pduRef, true)) {
        return nullptr;
    }
    instance.pdu = &db.pdus[instance.pduRef];
    return &(db.pduInstances[ElementId(element)] = instance);
}

// Builds the frame of `element` with its PDU instances; false when it lacks a name or a byte
// length.
bool ReadFrame(tFibexDatabase& db, const QDomElement& element, tFrameInfo& frame)
{
    if (!FibexReader::GetElementText(element, "ho:SHORT-NAME", frame.name, true)) {
        return false;
    }
    FibexReader::GetElementText(element, "ho:DESC", frame.desc, true);
    if (!FibexReader::GetElementUShortOpt(element, "fx:BYTE-LENGTH", frame.byteLength)) {
        return false;
    }
    if (FibexReader::GetElementText(element, "fx:FRAME-TYPE", frame.frameTypeName, true)) {
        frame.frameType = PduTypeCode(frame.frameTypeName);
    }
    QDomNodeList instances;
    FibexReader::ElementsByPath(element, QStringLiteral("fx:PDU-INSTANCES/fx:PDU-INSTANCE"),
                                instances);
    frame.pduInstanceCount = static_cast<int32_t>(instances.count());
    ForEachElement(instances, [&](const QDomElement& instance) {
        if (tPDUInstance* stored = ReadPduInstance(db, instance)) {
            frame.pduInstances.append(stored);
        }
    });
    return true;
}

}  // namespace

uint32_t FibexReader::ParseFrames()
{
    tFibexDatabase& db = *database;
    QDomNodeList elements;
    if (ElementsByPath(FibexRoot(), QStringLiteral("fx:ELEMENTS/fx:FRAMES/fx:FRAME"), elements) !=
        xml::kPathFound) {
        return kNoFrames;
    }
    ForEachElement(elements, [&db](const QDomElement& element) {
        tFrameInfo frame;
        if (!ReadFrame(db, element, frame)) {
            return;
        }
        tFrameInfo& stored = db.frames[ElementId(element)] = frame;
        db.framesByName[stored.name] = &stored;
    });
    return 0;
}

}  // namespace ovra::fibex
