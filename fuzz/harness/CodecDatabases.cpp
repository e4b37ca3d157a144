/*
 * Builds a one-frame network inside the library's own FIBEX and AUTOSAR database objects, holding
 * one data signal and its update bit, so a codec fuzz target can place that signal as each input
 * asks. Each database is opened once from an empty document written to a file and then linked by
 * hand. Later calls only rewrite the signal's coding, position, byte order and compu method. When
 * decoding, the signal index is rebuilt only when the placement differs from the one that kind's
 * index was last built with.
 */
#include "harness/CodecDatabases.h"

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"
#include "dbapi/SignalIndex.h"
#include "fibex/SlotCycleTable.h"
#include "harness/FuzzInputFile.h"

#include <QList>

#include <cstring>
#include <string>

namespace ovra::fuzz {

namespace {

using namespace ovra::fibex;
using namespace ovra::autosar;

constexpr char kFrameName[] = "F";

constexpr char kEmptyFibex[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<fx:FIBEX xmlns:fx=\"http://www.asam.net/xml/fbx\" xmlns:ho=\"http://www.asam.net/xml\""
    " VERSION=\"3.1.0\">\n"
    "<fx:PROJECT ID=\"P\"><ho:SHORT-NAME>P</ho:SHORT-NAME></fx:PROJECT>\n"
    "<fx:ELEMENTS><fx:CLUSTERS></fx:CLUSTERS><fx:CHANNELS></fx:CHANNELS><fx:ECUS></fx:ECUS>"
    "<fx:PDUS></fx:PDUS><fx:FRAMES></fx:FRAMES></fx:ELEMENTS>\n"
    "<fx:PROCESSING-INFORMATION><ho:UNIT-SPEC><ho:UNITS></ho:UNITS></ho:UNIT-SPEC>"
    "<fx:CODINGS></fx:CODINGS></fx:PROCESSING-INFORMATION>\n"
    "</fx:FIBEX>\n";

constexpr char kEmptyArxml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<AUTOSAR xmlns=\"http://autosar.org/schema/r4.0\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"http://autosar.org/schema/r4.0 AUTOSAR_4-2-2.xsd\">\n"
    "<AR-PACKAGES></AR-PACKAGES>\n"
    "</AUTOSAR>\n";

// Method::None and Method::EmptyCategory both fall through to an empty category string.
const char* CategoryOf(Method method)
{
    switch (method) {
    case Method::Linear:
    case Method::LinearNoScale:
        return "LINEAR";
    case Method::Identical:
    case Method::IdenticalNoScale:
        return "IDENTICAL";
    case Method::TextTable:
        return "TEXTTABLE";
    case Method::Other:
        return "RAT_FUNC";
    case Method::None:
    case Method::EmptyCategory:
        break;
    }
    return "";
}

// Only Linear and Identical get a scale; the NoScale variants keep their category with an empty
// scale list, so the method's scale count becomes 0.
bool HasScale(Method method)
{
    return method == Method::Linear || method == Method::Identical;
}

template <typename Scale>
void AppendScale(const SignalPlacement& placement, QList<Scale>& scales)
{
    Scale scale{};
    scale.factor = placement.factor;
    scale.offset = placement.offset;
    scale.denominator = placement.denominator;
    scales.append(scale);
}

// The method's category and scales as the placement asks; a method record either kind holds.
template <typename MethodRecord>
void SetMethod(const SignalPlacement& placement, MethodRecord& method)
{
    method.category = CategoryOf(placement.method);
    method.compuScales.clear();
    if (HasScale(placement.method))
        AppendScale(placement, method.compuScales);
    method.compuScaleCount = method.compuScales.size();
}

// Compares the floats' bytes, so a NaN factor matches itself and 0.0 differs from -0.0; with == a
// NaN placement would never match, and the index would be rebuilt on every input.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SamePlacement(const SignalPlacement& a, const SignalPlacement& b)
{
    return a.position == b.position && a.length == b.length && a.msbFirst == b.msbFirst &&
           a.isSigned == b.isSigned && a.fibexTypeCode == b.fibexTypeCode && a.method == b.method &&
           SameBits(a.factor, b.factor) && SameBits(a.offset, b.offset) &&
           SameBits(a.denominator, b.denominator) && a.updateBitPosition == b.updateBitPosition;
}

// The placement a kind's index was built with, if any.
struct IndexedPlacement {
    bool valid = false;
    SignalPlacement placement;
};

template <typename Database>
void Index(const Database& db, dbapi::SignalIndex& index, const SignalPlacement& placement,
           IndexedPlacement& indexed)
{
    // Skips the rebuild when this kind's index was last built for an identical placement; the
    // Place functions change the database only through placement fields, so such an index still
    // fits.
    if (indexed.valid && SamePlacement(indexed.placement, placement))
        return;
    dbapi::BuildSignalIndex(db, index);
    indexed = {true, placement};
}

template <typename Reader>
bool Open(unsigned char (*open)(const char*), Reader* const& reader, const char* kind,
          const char* text)
{
    // A reader that is already set means the database is open. Otherwise the empty document is
    // written to a file and opened. The reader is taken by reference, so the check after the open
    // sees the global that the open call set.
    if (reader != nullptr)
        return true;
    const std::string path =
        WriteInputFile(kind, reinterpret_cast<const uint8_t*>(text), std::char_traits<char>::length(text));
    return open(path.c_str()) == 0 && reader != nullptr;
}

void ScheduleFrame(SlotCycleTable& table)
{
    // Every cycle of kFrameSlot maps to the frame's name, so a lookup by slot and cycle finds the
    // frame whatever the cycle.
    for (uint32_t cycle = 0; cycle < SlotCycleTable::kCycles; ++cycle)
        table.Set(kFrameSlot, cycle, kFrameName);
}

// The frame, its PDU and the signal's placement, linked as the reader links them; the coding
// is set per input.
void BuildFibexNetwork(tFibexDatabase& db)
{
    // FIBEX maps are keyed by element IDs (FRAME, SIGNAL, CODING, SI), which PlaceFibexSignal
    // looks up again for each input; lookup by name goes through the separate ByName maps.
    tFrameInfo& frame = db.frames["FRAME"];
    frame.name = kFrameName;
    db.framesByName[kFrameName] = &frame;
    tSignalInfo& signal = db.signals["SIGNAL"];
    signal.name = kSignalName;
    signal.coding = &db.codings["CODING"];
    signal.txFrame = &frame;
    // The update bit is a second signal in the same frame, tied to the data signal through the
    // signal instance.
    tSignalInfo& updateBit = db.signals["SIGNAL_UB"];
    updateBit.name = kUpdateBitName;
    updateBit.txFrame = &frame;
    db.signalsByName[kSignalName] = &signal;
    db.signalsByName[kUpdateBitName] = &updateBit;
    tSignalInstance& instance = db.signalInstances["SI"];
    instance.signal = &signal;
    instance.updateBitSignal = &updateBit;
    tPDUInfo& pdu = db.pdus["PDU"];
    pdu.signalInstances.append(&instance);
    tPDUInstance& pduInstance = db.pduInstances["PI"];
    pduInstance.pdu = &pdu;
    frame.pduInstances.append(&pduInstance);
    ScheduleFrame(db.frameNameBySlotCycle);
}

void BuildAutoSarNetwork(tAutoSarDatabase& db)
{
    // The AUTOSAR maps key frames and signals by name. The update bit is one bit long and comes
    // after the data signal in the PDU's list.
    tAutoSarFrameInfo& frame = db.frames[kFrameName];
    frame.name = kFrameName;
    tAutoSarPDUInfo& pdu = db.pdus["PDU"];
    pdu.frameName = kFrameName;
    tAutoSarSignalInfo& signal = db.signals[kSignalName];
    signal.name = kSignalName;
    signal.isDataSignal = 1;
    signal.frameName = kFrameName;
    tAutoSarSignalInfo& updateBit = db.signals[kUpdateBitName];
    updateBit.name = kUpdateBitName;
    updateBit.length = 1;
    updateBit.frameName = kFrameName;
    signal.updateBitSignal = &updateBit;
    pdu.signals = {&signal, &updateBit};
    // The counts are kept beside the lists and are set from them once both entries are in.
    pdu.signalCount = pdu.signals.size();
    frame.pdus.append(&pdu);
    frame.pduCount = frame.pdus.size();
    ScheduleFrame(db.frameNameBySlotCycle);
}

}  // namespace

bool PlaceFibexSignal(const SignalPlacement& placement, bool forDecode)
{
    // Lasts across calls, so Index compares each placement with the one this kind's index was last
    // built for.
    static IndexedPlacement indexed;
    // The database is opened and built once per process; only the placement-dependent fields below
    // change after that.
    if (dbapi::g_fibexDb == nullptr) {
        if (!Open(&OFr_Fibex_Open, dbapi::g_fibexDb, "codec_fibex", kEmptyFibex))
            return false;
        BuildFibexNetwork(*dbapi::g_fibexDb->database);
    }
    tFibexDatabase& db = *dbapi::g_fibexDb->database;
    tCodingInfo& coding = db.codings["CODING"];
    coding.bitLength = placement.length;
    coding.isSigned = placement.isSigned ? 1 : 0;
    coding.typeCode = placement.fibexTypeCode;
    // Method::None leaves the coding without any compu method, whereas EmptyCategory adds one with
    // an empty category.
    coding.compuMethods.clear();
    if (placement.method != Method::None) {
        tCompuMethod method{};
        SetMethod(placement, method);
        coding.compuMethods.append(method);
    }
    coding.compuMethodCount = coding.compuMethods.size();
    tSignalInfo& signal = db.signals["SIGNAL"];
    // Position and byte order go on both the signal and its instance, and the update bit's
    // position goes on both the update-bit signal and the instance.
    signal.bitPosition = placement.position;
    signal.isHighLowByteOrder = placement.msbFirst ? 1 : 0;
    db.signals["SIGNAL_UB"].bitPosition = placement.updateBitPosition;
    tSignalInstance& instance = db.signalInstances["SI"];
    instance.bitPosition = placement.position;
    instance.isHighLowByteOrder = placement.msbFirst ? 1 : 0;
    instance.signalUpdateBitPosition = placement.updateBitPosition;
    if (forDecode)
        Index(db, dbapi::g_fibexSignalIndex, placement, indexed);
    return true;
}

bool PlaceAutoSarSignal(const SignalPlacement& placement, bool forDecode)
{
    static IndexedPlacement indexed;
    if (dbapi::g_autosarDb == nullptr) {
        if (!Open(&OFr_AutoSar_Open, dbapi::g_autosarDb, "codec_arxml", kEmptyArxml))
            return false;
        BuildAutoSarNetwork(*dbapi::g_autosarDb->database);
    }
    tAutoSarDatabase& db = *dbapi::g_autosarDb->database;
    tAutoSarSignalInfo& signal = db.signals[kSignalName];
    signal.length = placement.length;
    signal.startPosition = placement.position;
    signal.byteOrder = placement.msbFirst ? 1 : 0;
    // Cleared first so that an input without a method does not keep the previous input's method;
    // the METHOD entry stays in the map and is overwritten when it is used again.
    signal.compuMethod = nullptr;
    if (placement.method != Method::None) {
        tAutoSarCompuMethodInfo& method = db.compuMethods["METHOD"];
        SetMethod(placement, method);
        signal.compuMethod = &method;
    }
    db.signals[kUpdateBitName].startPosition = placement.updateBitPosition;
    if (forDecode)
        Index(db, dbapi::g_autosarSignalIndex, placement, indexed);
    return true;
}

}  // namespace ovra::fuzz
