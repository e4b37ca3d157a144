// Reading step: the I-SIGNAL-I-PDU, N-PDU and NM-PDU elements of one sub-package, with the
// timing of each I-SIGNAL-I-PDU and the signals its mappings place, each mapped update bit as a
// one-bit pseudo-signal listed right after its signal.

#include "autosar/AutoSarElements.h"
#include "autosar/AutoSarNumbers.h"
#include "autosar/AutoSarPackages.h"
#include "autosar/AutoSarPlacement.h"
#include "autosar/AutoSarReader.h"
#include "xml/XmlElements.h"
#include "xml/XmlGetters.h"

#include <set>

namespace ovra::autosar {

namespace {

// PDU type codes, which are also the order in which the kinds are read.
constexpr uint16_t kSignalPdu = 0;
constexpr uint16_t kNPdu = 1;
constexpr uint16_t kNmPdu = 2;

constexpr uint16_t kEventControlled = 2;
constexpr uint16_t kNoUpdateBit = 0xFFFF;
constexpr const char* kUpdateBitSuffix = "_UB";

constexpr const char* kEventTiming =
    "I-PDU-TIMING-SPECIFICATIONS/I-PDU-TIMING/TRANSMISSION-MODE-DECLARATION/"
    "TRANSMISSION-MODE-TRUE-TIMING/EVENT-CONTROLLED-TIMING";
constexpr const char* kMinimumDelay = "I-PDU-TIMING-SPECIFICATIONS/I-PDU-TIMING/MINIMUM-DELAY";

// Reads the PDUs of one file. Remembers the keys of the pseudo-signals it stored, so that a
// later mapping of the same signal replaces its own pseudo-signal but never a record it did not
// store, such as a real I-SIGNAL named like one.
class PduReader {
public:
    explicit PduReader(tAutoSarDatabase& db) : db_(db) {}

    void ReadPdu(const XmlNode& element, uint16_t type)
    {
        auto pdu = FreshRecord<tAutoSarPDUInfo>();
        pdu.pduType = type;
        if (!ReadNameAndDesc(element, pdu.name, pdu.desc)) {
            return;
        }
        pdu.length = UInt16At(element, "LENGTH");
        if (type == kSignalPdu) {
            ReadTiming(element, pdu);
            XmlNodeList mappings;
            xml::ElementsAtPath(element, "I-SIGNAL-TO-PDU-MAPPINGS/I-SIGNAL-TO-I-PDU-MAPPING",
                                mappings);
            xml::ForEachElement(mappings, [&](const XmlNode& mapping) {
                ReadMapping(mapping, pdu);
            });
        }
        pdu.signalCount = static_cast<int32_t>(pdu.signals.size());
        db_.pdus[pdu.name] = pdu;
    }

private:
    // A MINIMUM-DELAY counts only for a PDU sent event-controlled.
    static void ReadTiming(const XmlNode& element, tAutoSarPDUInfo& pdu)
    {
        if (xml::HasElement(element, kEventTiming)) {
            pdu.transmissionMode = kEventControlled;
            pdu.minimumDelay = xml::GetElementDouble(element, kMinimumDelay, 0.0);
        }
    }

    void ReadMapping(const XmlNode& mapping, tAutoSarPDUInfo& pdu)
    {
        const std::string key = StringTail(TextAt(mapping, "I-SIGNAL-REF"), '/', 1);
        tAutoSarSignalInfo& signal = db_.signals[key];
        signal.pduName = pdu.name;
        Place(mapping, signal);
        pdu.signals.append(&signal);
        uint16_t position = 0;
        if (!xml::GetElementUShortOpt(mapping, "UPDATE-INDICATION-BIT-POSITION", position)) {
            signal.updateBitPosition = kNoUpdateBit;  // an update bit read before stays linked
            return;
        }
        signal.updateBitPosition = position;
        signal.updateBitSignal = StoreUpdateBitSignal(key, signal, pdu.name);
        if (signal.updateBitSignal != nullptr) {
            pdu.signals.append(signal.updateBitSignal);
        }
    }

    // The pseudo-signal of `signal` under its key + "_UB" (a missing signal's key is its
    // reference's last part, so two missing signals never share one); null when a record this
    // reader did not store holds that key.
    tAutoSarSignalInfo* StoreUpdateBitSignal(const std::string& signalKey,
                                             const tAutoSarSignalInfo& signal,
                                             const std::string& pduName)
    {
        const std::string key = signalKey + kUpdateBitSuffix;
        if (db_.signals.count(key) != 0 && pseudoKeys_.count(key) == 0) {
            return nullptr;
        }
        auto pseudo = FreshRecord<tAutoSarSignalInfo>();
        pseudo.name = signal.name + kUpdateBitSuffix;
        pseudo.length = 1;
        pseudo.isDataSignal = 0;
        pseudo.startPosition = signal.updateBitPosition;
        pseudo.updateBitPosition = kNoUpdateBit;
        pseudo.pduName = pduName;
        pseudoKeys_.insert(key);
        return &(db_.signals[key] = pseudo);
    }

    tAutoSarDatabase& db_;
    std::set<std::string> pseudoKeys_;
};

}  // namespace

uint32_t AutoSarReader::ParsePDUs()
{
    // One list per kind, in the order of the type codes.
    const auto lists = SelectKindLists(Root(), PackageForm::SubPackages,
                                       {"ELEMENTS/I-SIGNAL-I-PDU", "ELEMENTS/N-PDU",
                                        "ELEMENTS/NM-PDU"});
    PduReader reader(*database);
    for (const uint16_t type : {kSignalPdu, kNPdu, kNmPdu}) {
        xml::ForEachElement(lists.at(type), [&reader, type](const XmlNode& element) {
            reader.ReadPdu(element, type);
        });
    }
    return kLoadOk;
}

}  // namespace ovra::autosar
