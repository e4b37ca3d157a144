#pragma once
// An open AUTOSAR database whose records a test fills directly: the database of an empty
// document is opened through OFr_AutoSar_Open, then each call adds a record from FreshRecord
// and links it the way the reader does (lists, counts, frame names). Every call returns the
// stored record for the test to set its values.

#include "autosar/AutoSarDatabase.h"
#include "support/FibexFixture.h"

#include <cstdint>
#include <string>

namespace ovra::test {

class AutoSarBuilder {
public:
    /// Opens the empty database; the open's result is in OpenResult().
    AutoSarBuilder();

    uint8_t OpenResult() const { return openResult_; }
    /// Path of the empty document, for opening it again.
    const std::string& Path() const { return path_; }
    /// The open AUTOSAR database.
    ovra::autosar::tAutoSarDatabase& db() const;

    ovra::autosar::tAutoSarClusterConfig& Cluster(const std::string& name);
    ovra::autosar::tAutoSarECUInfo& Ecu(const std::string& name);
    /// A controller of the ECU (added when needed), stored under "ECU/name".
    ovra::autosar::tAutoSarController& Controller(const std::string& ecu, const std::string& name);
    /// A connector of the ECU (added when needed), stored under "ECU/name".
    ovra::autosar::tAutoSarConnector& Connector(const std::string& ecu, const std::string& name);
    ovra::autosar::tAutoSarFrameInfo& Frame(const std::string& name);
    /// A PDU placed last in the frame (added when needed).
    ovra::autosar::tAutoSarPDUInfo& Pdu(const std::string& frame, const std::string& name);
    /// A signal placed last in the PDU; it carries the PDU's frame name.
    ovra::autosar::tAutoSarSignalInfo& Signal(const std::string& pdu, const std::string& name);
    /// A triggering of the frame in the cluster, listed in the cluster and, when `connector`
    /// (a key "ECU/name") is not empty, in that connector with direction `isTx`.
    ovra::autosar::tAutoSarFrameTriggering& Triggering(const std::string& cluster, const std::string& frame,
                                                       const std::string& connector = std::string(),
                                                       uint8_t isTx = 0);

private:
    FibexFixture files_;
    std::string path_;
    uint8_t openResult_ = 0;
    int triggerings_ = 0;
};

}  // namespace ovra::test
