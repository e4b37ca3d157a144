// Reading step: the FLEXRAY-FRAME elements of one sub-package with the PDUs their mappings place,
// then the removal of every signal and PDU that no frame carries.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarNumbers.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarPlacement.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"

#include <iterator>
#include <map>
#include <set>

namespace ovra::autosar {

namespace {

void ReadPduMapping(tAutoSarDatabase& db, const XmlNode& mapping, tAutoSarFrameInfo& frame)
{
    tAutoSarPDUInfo& pdu = Referenced(db.pdus, mapping, "PDU-REF");
    pdu.frameName = frame.name;
    Place(mapping, pdu);
    frame.pdus.append(&pdu);
    for (tAutoSarSignalInfo* signal : qAsConst(pdu.signals)) {
        if (signal != nullptr) {
            signal->frameName = frame.name;
        }
    }
}

// A frame without a name, or whose name is empty after trimming, is passed over: under the empty
// name it would leave its PDUs and signals unframed and so erased while its list points at them.
void ReadFrame(tAutoSarDatabase& db, const XmlNode& element)
{
    auto frame = FreshRecord<tAutoSarFrameInfo>();
    if (!ReadNameAndDesc(element, frame.name, frame.desc) || frame.name.empty()) {
        return;
    }
    frame.frameLength = UInt16At(element, "FRAME-LENGTH");
    XmlNodeList mappings;
    xml::ElementsAtPath(element, "PDU-TO-FRAME-MAPPINGS/PDU-TO-FRAME-MAPPING", mappings);
    frame.pduCount = mappings.count();
    xml::ForEachElement(mappings, [&](const XmlNode& mapping) {
        ReadPduMapping(db, mapping, frame);
    });
    db.frames[frame.name] = frame;
}

template <typename Record>
using Doomed = std::set<const Record*>;

// The records of `map` that no frame carries.
template <typename Record>
Doomed<Record> Unframed(const std::map<std::string, Record>& map)
{
    Doomed<Record> doomed;
    for (const auto& entry : map) {
        if (entry.second.frameName.empty()) {
            doomed.insert(&entry.second);
        }
    }
    return doomed;
}

// Nulls each entry of `list` that points at a doomed record, in its place: the list keeps its
// length and the count beside it stays true.
template <typename Record>
void ClearDoomed(QList<Record*>& list, const Doomed<Record>& doomed)
{
    for (Record*& entry : list) {
        if (doomed.count(entry) != 0) {
            entry = nullptr;
        }
    }
}

template <typename Record>
void EraseDoomed(std::map<std::string, Record>& map, const Doomed<Record>& doomed)
{
    for (auto it = map.begin(); it != map.end();) {
        it = doomed.count(&it->second) != 0 ? map.erase(it) : std::next(it);
    }
}

// Erases the unframed signals and PDUs after clearing every pointer to them, so that no record
// left in the database points at an erased one.
void RemoveUnframed(tAutoSarDatabase& db)
{
    const Doomed<tAutoSarSignalInfo> signals = Unframed(db.signals);
    const Doomed<tAutoSarPDUInfo> pdus = Unframed(db.pdus);
    for (auto& entry : db.signals) {
        if (signals.count(entry.second.updateBitSignal) != 0) {
            entry.second.updateBitSignal = nullptr;
        }
    }
    for (auto& entry : db.pdus) {
        ClearDoomed(entry.second.signals, signals);
    }
    for (auto& entry : db.frames) {
        ClearDoomed(entry.second.pdus, pdus);
    }
    EraseDoomed(db.signals, signals);
    EraseDoomed(db.pdus, pdus);
}

}  // namespace

uint32_t AutoSarReader::ParseFrames()
{
    const auto lists =
        SelectKindLists(Root(), PackageForm::SubPackages, {"ELEMENTS/FLEXRAY-FRAME"});
    xml::ForEachElement(lists.front(),
                        [this](const XmlNode& element) { ReadFrame(*database, element); });
    RemoveUnframed(*database);
    return kLoadOk;
}

}  // namespace ovra::autosar
