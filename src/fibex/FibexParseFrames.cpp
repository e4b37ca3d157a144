/*
 * Reads the file's frames into the database, each with the PDU instances it places. ParseFrames
 * hands every frame element to ReadFrame, which fills a local record and calls ReadPduInstance for
 * each PDU-INSTANCE child. ReadPduInstance stores the instance in db.pduInstances and links it to
 * its PDU through db.pdus, which ParsePDUs fills in an earlier step. A frame failing ReadFrame or
 * an instance failing ReadPduInstance is skipped, and the load goes on.
 */
#include "fibex/FibexElements.h"
#include "fibex/FibexReader.h"
#include "fibex/FibexPduType.h"

namespace ovra::fibex {

namespace {

constexpr uint32_t kNoFrames = 6;
constexpr uint16_t kNoUpdateBit = 0xFFFF;

// Stores the PDU instance of `element` and returns it; null when it lacks a byte-aligned bit
// position or a PDU reference.
tPDUInstance* ReadPduInstance(tFibexDatabase& db, const XmlNode& element)
{
    tPDUInstance instance;
    GetElementText(element, "ho:DESC", instance.desc, true);
    // A missing position drops the instance, and so does one that is not a multiple of 8: bit 12
    // is dropped, bit 16 is kept.
    if (!GetElementUShortOpt(element, "fx:BIT-POSITION", instance.bitPosition) ||
        instance.bitPosition % 8 != 0) {
        return nullptr;
    }
    instance.isHighLowByteOrder = GetElementBool(element, "fx:IS-HIGH-LOW-BYTE-ORDER", 0);
    const uint32_t updateBit = GetElementUInt(element, "fx:PDU-UPDATE-BIT-POSITION", kNoUpdateBit);
    // Only the low 16 bits are kept, so an absent element gives 0xFFFF (no update bit) and 65537
    // would give 1.
    instance.pduUpdateBitPosition = static_cast<uint16_t>(updateBit & 0xFFFFu);
    if (!GetAttributeText(element, "fx:PDU-REF", "ID-REF", instance.pduRef, true)) {
        return nullptr;
    }
    instance.pdu = &db.pdus[instance.pduRef];
    return &(db.pduInstances[ElementId(element)] = instance);
}

// Builds the frame of `element` with its PDU instances; false when it lacks a name or a byte
// length.
bool ReadFrame(tFibexDatabase& db, const XmlNode& element, tFrameInfo& frame)
{
    if (!GetElementText(element, "ho:SHORT-NAME", frame.name, true)) {
        return false;
    }
    GetElementText(element, "ho:DESC", frame.desc, true);
    if (!GetElementUShortOpt(element, "fx:BYTE-LENGTH", frame.byteLength)) {
        return false;
    }
    if (GetElementText(element, "fx:FRAME-TYPE", frame.frameTypeName, true)) {
        frame.frameType = PduTypeCode(frame.frameTypeName);
    }
    XmlNodeList instances;
    ElementsAtPath(element, "fx:PDU-INSTANCES/fx:PDU-INSTANCE", instances);
    // Counts every PDU-INSTANCE element, including dropped ones: three elements, one at bit 12,
    // give a count of 3 and a list of 2.
    frame.pduInstanceCount = static_cast<int32_t>(instances.count());
    ForEachElement(instances, [&](const XmlNode& instance) {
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
    XmlNodeList elements;
    if (!ElementsAtPath(FibexRoot(), "fx:ELEMENTS/fx:FRAMES/fx:FRAME", elements)) {
        // RunSteps ends the load on any nonzero code, so a file without frames never reaches
        // channels, ECUs or clusters.
        return kNoFrames;
    }
    ForEachElement(elements, [&db](const XmlNode& element) {
        tFrameInfo frame;
        if (!ReadFrame(db, element, frame)) {
            return;
        }
        tFrameInfo& stored = db.frames[ElementId(element)] = frame;
        // Points at the map's copy, not at the local `frame`; a later frame with the same name
        // takes over this name entry.
        db.framesByName[stored.name] = &stored;
    });
    return 0;
}

}  // namespace ovra::fibex
