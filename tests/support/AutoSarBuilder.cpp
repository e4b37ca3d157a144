/*
 * Fills the open AUTOSAR database with records by hand, reaching it through dbapi::g_autosarDb on
 * every call. Each accessor finds or creates an entry in the matching std::map. The owner
 * accessors then append the record's address to the owner's pointer list and copy the list size
 * into the owner's count. Plain records are keyed by name; controllers and connectors are keyed
 * "ECU/name", and frame triggerings "cluster/CH/Tn".
 */
#include "support/AutoSarBuilder.h"

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"
#include "support/ArxmlFixture.h"

namespace ovra::test {

using namespace ovra::autosar;

namespace {

// Assigning through operator[] replaces any record already under `key` in place. Pointers other
// records hold to that slot stay valid but now see the fresh values.
template <typename Record>
Record& Fresh(std::map<std::string, Record>& map, const std::string& key, const std::string& name)
{
    Record& record = map[key] = FreshRecord<Record>();
    record.name = name;
    return record;
}

// Creates a fresh record named `name` only when none is stored, so repeated calls with one name
// share one record.
template <typename Record>
Record& Existing(std::map<std::string, Record>& map, const std::string& name)
{
    const auto found = map.find(name);
    return found != map.end() ? found->second : Fresh(map, name, name);
}

// Appends the record to an owner's pointer list and keeps the count beside it.
template <typename Record>
Record& Listed(Record& record, QList<Record*>& list, int32_t& count)
{
    list.append(&record);
    count = list.size();
    return record;
}

}  // namespace

AutoSarBuilder::AutoSarBuilder()
    : path_(files_.WriteFile("empty.arxml", ArxmlDocument(kSchema42, {})))
{
    openResult_ = OFr_AutoSar_Open(path_.c_str());
}

tAutoSarDatabase& AutoSarBuilder::db() const
{
    return *dbapi::g_autosarDb->database;
}

tAutoSarClusterConfig& AutoSarBuilder::Cluster(const std::string& name)
{
    return Existing(db().clusters, name);
}

tAutoSarECUInfo& AutoSarBuilder::Ecu(const std::string& name)
{
    return Existing(db().ecus, name);
}

// The controller always goes through Fresh, never Existing. Calling twice with the same pair
// resets the record and appends its address to the ECU's list a second time. Its name is the full
// key, e.g. "E1/C1", not just `name`.
tAutoSarController& AutoSarBuilder::Controller(const std::string& ecu, const std::string& name)
{
    tAutoSarECUInfo& owner = Ecu(ecu);
    return Listed(Fresh(db().controllers, ecu + "/" + name, ecu + "/" + name), owner.controllers,
                  owner.controllerCount);
}

tAutoSarConnector& AutoSarBuilder::Connector(const std::string& ecu, const std::string& name)
{
    tAutoSarECUInfo& owner = Ecu(ecu);
    return Listed(Fresh(db().connectors, ecu + "/" + name, ecu + "/" + name), owner.connectors,
                  owner.connectorCount);
}

tAutoSarFrameInfo& AutoSarBuilder::Frame(const std::string& name)
{
    return Existing(db().frames, name);
}

// The PDU is keyed by its own name alone. So one name used under two frames is one record: it sits
// in both frames' lists and its frameName is the last frame's.
tAutoSarPDUInfo& AutoSarBuilder::Pdu(const std::string& frame, const std::string& name)
{
    tAutoSarFrameInfo& owner = Frame(frame);
    tAutoSarPDUInfo& pdu = Existing(db().pdus, name);
    pdu.frameName = owner.name;
    return Listed(pdu, owner.pdus, owner.pduCount);
}

// The PDU is created if absent. frameName is copied at call time, so a signal added before its PDU
// is placed in a frame keeps the PDU's earlier frame name.
tAutoSarSignalInfo& AutoSarBuilder::Signal(const std::string& pdu, const std::string& name)
{
    tAutoSarPDUInfo& owner = Existing(db().pdus, pdu);
    tAutoSarSignalInfo& signal = Existing(db().signals, name);
    signal.pduName = owner.name;
    signal.frameName = owner.frameName;
    return Listed(signal, owner.signals, owner.signalCount);
}

tAutoSarFrameTriggering& AutoSarBuilder::Triggering(const std::string& cluster, const std::string& frame,
                                                    const std::string& connector, uint8_t isTx)
{
    // The counter belongs to this builder, so the first triggering is "T1" with key
    // "<cluster>/CH/T1", the next "T2", whatever the cluster.
    const std::string name = "T" + std::to_string(++triggerings_);
    tAutoSarFrameTriggering& triggering = Fresh(db().frameTriggerings, cluster + "/CH/" + name, name);
    triggering.frame = &Frame(frame);
    triggering.isTx = isTx;
    tAutoSarClusterConfig& owner = Cluster(cluster);
    Listed(triggering, owner.frameTriggerings, owner.frameTriggeringCount);
    if (!connector.empty()) {
        // at() throws std::out_of_range for an unknown key, so the connector must already exist
        // via Connector(ecu, name), whose key is "ecu/name".
        tAutoSarConnector& through = db().connectors.at(connector);
        Listed(triggering, through.frameTriggerings, through.frameTriggeringCount);
    }
    return triggering;
}

}  // namespace ovra::test
