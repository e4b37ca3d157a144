#pragma once
// XML fragments of the ARXML network elements (signals, PDUs, frames, ECUs, clusters), kept to
// the children a test needs; combine them with ArxmlPackage and ArxmlDocument (ArxmlFixture.h).
// A name given as "" leaves SHORT-NAME out; any other text, spaces included, is written as is.
// References are written as paths whose tail is what the reader looks up.

#include <string>
#include <vector>

namespace ovra::test::arxml {

/// <name>text</name>
std::string Tag(const std::string& name, const std::string& text);

/// A top package "Net" whose five sub-packages (enough for the reader to look into them) hold
/// the I-SIGNAL, PDU and FLEXRAY-FRAME elements given, in that order, and two empty ones.
std::string Network(const std::string& signals, const std::string& pdus = std::string(),
                    const std::string& frames = std::string());

/// Network with `signals` and one PDU "Carrier" in one frame "CarrierFrame" that maps each of
/// `carried`, so those signals survive the frame step's removal of what no frame carries.
std::string CarriedNetwork(const std::string& signals, const std::vector<std::string>& carried);

std::string ISignal(const std::string& name, const std::string& body = std::string());

/// An I-SIGNAL-I-PDU of LENGTH 8 with `mappings` in its I-SIGNAL-TO-PDU-MAPPINGS.
std::string SignalPdu(const std::string& name, const std::string& mappings,
                      const std::string& body = std::string());

/// An I-SIGNAL-TO-I-PDU-MAPPING of `signal` at START-POSITION `start`; `updateBit` "" leaves
/// out UPDATE-INDICATION-BIT-POSITION.
std::string SignalMapping(const std::string& signal, const std::string& start,
                          const std::string& updateBit = std::string(),
                          const std::string& body = std::string());

/// A FLEXRAY-FRAME of FRAME-LENGTH 8 with `mappings` in its PDU-TO-FRAME-MAPPINGS.
std::string Frame(const std::string& name, const std::string& mappings = std::string());

/// A PDU-TO-FRAME-MAPPING of `pdu` at START-POSITION `start`.
std::string PduMapping(const std::string& pdu, const std::string& start = "0",
                       const std::string& body = std::string());

/// A top package "Ecus" holding `ecus`.
std::string EcuPackage(const std::string& ecus);

std::string Ecu(const std::string& name, const std::string& controllers,
                const std::string& connectors = std::string());

/// A FLEXRAY-COMMUNICATION-CONTROLLER; a non-empty `parameters` goes into its conditional
/// block, an empty one leaves the block out.
std::string Controller(const std::string& name, const std::string& parameters = std::string());

/// A FLEXRAY-COMMUNICATION-CONNECTOR referring to `controllerRef` (as written; "" leaves the
/// reference out) with `ports` in its ECU-COMM-PORT-INSTANCES.
std::string Connector(const std::string& name, const std::string& controllerRef,
                      const std::string& ports = std::string(),
                      const std::string& body = std::string());

/// A port of `kind` (FRAME-PORT, I-PDU-PORT, I-SIGNAL-PORT) with COMMUNICATION-DIRECTION
/// `direction` ("" leaves it out).
std::string Port(const std::string& kind, const std::string& name, const std::string& direction);

/// A top package "Clusters" holding `clusters`.
std::string ClusterPackage(const std::string& clusters);

/// A FLEXRAY-CLUSTER whose conditional block holds `parameters` and `channels`.
std::string Cluster(const std::string& name, const std::string& channels,
                    const std::string& parameters = std::string());

/// A FLEXRAY-PHYSICAL-CHANNEL; `channelName` "" leaves out CHANNEL-NAME and `connectorRef` ""
/// the connector reference. The triggerings go into its FRAME-TRIGGERINGS, I-SIGNAL-TRIGGERINGS
/// and PDU-TRIGGERINGS, each left out when "".
std::string Channel(const std::string& name, const std::string& channelName,
                    const std::string& connectorRef, const std::string& frameTriggerings,
                    const std::string& signalTriggerings = std::string(),
                    const std::string& pduTriggerings = std::string());

/// A FLEXRAY-FRAME-TRIGGERING of `frame` with `port` ("" leaves the port out) and `timing`
/// (see Timing).
std::string FrameTriggering(const std::string& name, const std::string& frame,
                            const std::string& port, const std::string& timing);

/// An absolutely scheduled timing; the values are written as given, "" leaves an item out.
std::string Timing(const std::string& slot, const std::string& baseCycle,
                   const std::string& repetition);

/// An I-SIGNAL-TRIGGERING of `signal` with `port` ("" leaves it out).
std::string SignalTriggering(const std::string& name, const std::string& signal,
                             const std::string& port);

/// A PDU-TRIGGERING of `pdu` with `port` ("" leaves it out).
std::string PduTriggering(const std::string& name, const std::string& pdu,
                          const std::string& port);

}  // namespace ovra::test::arxml
