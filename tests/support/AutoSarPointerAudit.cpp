/*
 * Checks that every pointer stored in an AUTOSAR database points at a record inside the map for
 * its type. Audit's constructor collects the address of each value in each record map. Run then
 * tests each record's single pointers and pointer lists against those sets, writing one line per
 * stray pointer. An empty report counts as sound, and AutoSarPointersSound turns the report into a
 * gtest assertion result.
 */
#include "support/AutoSarPointerAudit.h"

#include <set>
#include <sstream>
#include <string>

namespace ovra::test {

using namespace ovra::autosar;

namespace {

class Audit {
public:
    // The address sets are snapshots taken here, so the database must not change before Run. A
    // record inserted afterwards is missing from its set, and pointers to it would be reported.
    explicit Audit(const tAutoSarDatabase& db)
        : db_(db),
          units_(Addresses(db.units)),
          methods_(Addresses(db.compuMethods)),
          ports_(Addresses(db.ports)),
          signals_(Addresses(db.signals)),
          pdus_(Addresses(db.pdus)),
          frames_(Addresses(db.frames)),
          controllers_(Addresses(db.controllers)),
          connectors_(Addresses(db.connectors)),
          frameTriggerings_(Addresses(db.frameTriggerings)),
          signalTriggerings_(Addresses(db.signalTriggerings)),
          pduTriggerings_(Addresses(db.pduTriggerings))
    {
    }

    // Walks each map in turn and returns every problem line, or an empty string when all non-null
    // pointers land in their maps.
    std::string Run()
    {
        for (const auto& [key, method] : db_.compuMethods) {
            Check("compu method", key, "unit", method.unit, units_);
        }
        for (const auto& [key, port] : db_.ports) {
            Check("port", key, "compuMethod", port.compuMethod, methods_);
        }
        for (const auto& [key, systemSignal] : db_.systemSignals) {
            Check("system signal", key, "port", systemSignal.port, ports_);
        }
        for (const auto& [key, signal] : db_.signals) {
            Check("signal", key, "compuMethod", signal.compuMethod, methods_);
            // A signal's updateBitSignal must point back into the signals map itself.
            Check("signal", key, "updateBitSignal", signal.updateBitSignal, signals_);
        }
        for (const auto& [key, pdu] : db_.pdus) {
            CheckList("pdu", key, "signals", pdu.signals, signals_);
        }
        for (const auto& [key, frame] : db_.frames) {
            CheckList("frame", key, "pdus", frame.pdus, pdus_);
        }
        for (const auto& [key, ecu] : db_.ecus) {
            CheckList("ecu", key, "controllers", ecu.controllers, controllers_);
            CheckList("ecu", key, "connectors", ecu.connectors, connectors_);
        }
        for (const auto& [key, connector] : db_.connectors) {
            Check("connector", key, "controller", connector.controller, controllers_);
            CheckList("connector", key, "frameTriggerings", connector.frameTriggerings,
                      frameTriggerings_);
        }
        for (const auto& [key, triggering] : db_.frameTriggerings) {
            Check("frame triggering", key, "frame", triggering.frame, frames_);
        }
        for (const auto& [key, triggering] : db_.signalTriggerings) {
            Check("signal triggering", key, "signal", triggering.signal, signals_);
        }
        for (const auto& [key, triggering] : db_.pduTriggerings) {
            Check("pdu triggering", key, "pdu", triggering.pdu, pdus_);
        }
        for (const auto& [key, cluster] : db_.clusters) {
            CheckList("cluster", key, "frameTriggerings", cluster.frameTriggerings,
                      frameTriggerings_);
            CheckList("cluster", key, "signalTriggerings", cluster.signalTriggerings,
                      signalTriggerings_);
            CheckList("cluster", key, "pduTriggerings", cluster.pduTriggerings, pduTriggerings_);
        }
        return problems_.str();
    }

private:
    using AddressSet = std::set<const void*>;

    // Takes each mapped value's address in place. std::map keeps element addresses stable while
    // the map is unchanged, so identity comparison works, and const void* lets one set type serve
    // every record type.
    template <typename Map>
    static AddressSet Addresses(const Map& map)
    {
        AddressSet addresses;
        for (const auto& entry : map) {
            addresses.insert(&entry.second);
        }
        return addresses;
    }

    // A null pointer always passes; only a non-null pointer absent from `into` produces a line.
    void Check(const char* kind, const std::string& key, const char* field, const void* pointer,
               const AddressSet& into)
    {
        if (pointer != nullptr && into.count(pointer) == 0) {
            problems_ << kind << " '" << key << "' " << field << " points outside its map\n";
        }
    }

    template <typename T>
    void CheckList(const char* kind, const std::string& key, const char* field,
                   const QList<T*>& list, const AddressSet& into)
    {
        for (int i = 0; i < list.size(); ++i) {
            // Each entry is named by its index, e.g. "signals[2]", so the message shows which
            // position in the list strays.
            const std::string entry = std::string(field) + "[" + std::to_string(i) + "]";
            Check(kind, key, entry.c_str(), list.at(i), into);
        }
    }

    // Only a reference is held, so the database must outlive the Audit.
    const tAutoSarDatabase& db_;
    const AddressSet units_;
    const AddressSet methods_;
    const AddressSet ports_;
    const AddressSet signals_;
    const AddressSet pdus_;
    const AddressSet frames_;
    const AddressSet controllers_;
    const AddressSet connectors_;
    const AddressSet frameTriggerings_;
    const AddressSet signalTriggerings_;
    const AddressSet pduTriggerings_;
    std::ostringstream problems_;
};

}  // namespace

::testing::AssertionResult AutoSarPointersSound(const tAutoSarDatabase& db)
{
    // The Audit is a temporary that lives only for this statement, so the reference it holds
    // cannot outlive `db`.
    const std::string problems = Audit(db).Run();
    if (problems.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << problems;
}

}  // namespace ovra::test
