/*
 * Builds FlexRay ARXML element fragments by nesting tags. Signals, PDUs and frames live in the
 * fixed packages Net/Signals, Net/Pdus and Net/Frames, which Network creates, and every reference
 * here is built as an absolute path into them. A reference therefore only resolves when the named
 * element is placed in the matching package. Empty arguments generally drop their element, so
 * tests can build documents with parts missing.
 */
#include "support/ArxmlFragments.h"

#include "support/ArxmlFixture.h"

namespace ovra::test::arxml {

namespace {

std::string Named(const std::string& name)
{
    // An empty name writes no SHORT-NAME at all, giving an element with no name rather than an
    // empty one.
    return name.empty() ? std::string() : Tag("SHORT-NAME", name);
}

// The element, left out when `text` is "".
std::string Optional(const std::string& name, const std::string& text)
{
    return text.empty() ? std::string() : Tag(name, text);
}

}  // namespace

std::string Tag(const std::string& name, const std::string& text)
{
    // Text is inserted as it stands, with no escaping, so nested fragments can be passed straight
    // in as the text.
    return "<" + name + ">" + text + "</" + name + ">";
}

std::string Network(const std::string& signals, const std::string& pdus,
                    const std::string& frames)
{
    // The top package holds no elements, only the five sub-packages. Spare1 and Spare2 are always
    // present and empty.
    return ArxmlPackage("Net", "",
                        {ArxmlPackage("Signals", signals), ArxmlPackage("Pdus", pdus),
                         ArxmlPackage("Frames", frames), ArxmlPackage("Spare1", ""),
                         ArxmlPackage("Spare2", "")});
}

std::string CarriedNetwork(const std::string& signals, const std::vector<std::string>& carried)
{
    std::string mappings;
    for (const std::string& name : carried) {
        // Every carried signal is mapped at start position 0 into the single PDU named "Carrier".
        // For example, carried {"A", "B"} gives two mappings with references to /Net/Signals/A and
        // /Net/Signals/B.
        mappings += SignalMapping(name, "0");
    }
    return Network(signals, SignalPdu("Carrier", mappings),
                   Frame("CarrierFrame", PduMapping("Carrier")));
}

std::string ISignal(const std::string& name, const std::string& body)
{
    return Tag("I-SIGNAL", Named(name) + body) + "\n";
}

std::string SignalPdu(const std::string& name, const std::string& mappings,
                      const std::string& body)
{
    // The PDU length is always 8. `body` sits between LENGTH and the mappings, and the mappings
    // element is written even when it is empty.
    return Tag("I-SIGNAL-I-PDU", Named(name) + Tag("LENGTH", "8") + body +
                                     Tag("I-SIGNAL-TO-PDU-MAPPINGS", mappings)) +
           "\n";
}

std::string SignalMapping(const std::string& signal, const std::string& start,
                          const std::string& updateBit, const std::string& body)
{
    // The update-bit position is left out when `updateBit` is empty; the signal reference and the
    // start position are always written.
    return Tag("I-SIGNAL-TO-I-PDU-MAPPING",
               Tag("I-SIGNAL-REF", "/Net/Signals/" + signal) + Tag("START-POSITION", start) +
                   Optional("UPDATE-INDICATION-BIT-POSITION", updateBit) + body);
}

std::string Frame(const std::string& name, const std::string& mappings)
{
    // The frame length is always 8, and the mappings element is written even when it is empty.
    return Tag("FLEXRAY-FRAME", Named(name) + Tag("FRAME-LENGTH", "8") +
                                    Tag("PDU-TO-FRAME-MAPPINGS", mappings)) +
           "\n";
}

std::string PduMapping(const std::string& pdu, const std::string& start,
                       const std::string& body)
{
    return Tag("PDU-TO-FRAME-MAPPING",
               Tag("PDU-REF", "/Net/Pdus/" + pdu) + Tag("START-POSITION", start) + body);
}

std::string EcuPackage(const std::string& ecus)
{
    return ArxmlPackage("Ecus", ecus);
}

std::string Ecu(const std::string& name, const std::string& controllers,
                const std::string& connectors)
{
    // COMM-CONTROLLERS and CONNECTORS are written even when empty; only an empty name is dropped.
    return Tag("ECU-INSTANCE", Named(name) + Tag("COMM-CONTROLLERS", controllers) +
                                   Tag("CONNECTORS", connectors)) +
           "\n";
}

std::string Controller(const std::string& name, const std::string& parameters)
{
    // Without parameters, no variants block is written, giving a controller with only its name.
    const std::string block =
        parameters.empty()
            ? std::string()
            : Tag("FLEXRAY-COMMUNICATION-CONTROLLER-VARIANTS",
                  Tag("FLEXRAY-COMMUNICATION-CONTROLLER-CONDITIONAL", parameters));
    return Tag("FLEXRAY-COMMUNICATION-CONTROLLER", Named(name) + block);
}

std::string Connector(const std::string& name, const std::string& controllerRef,
                      const std::string& ports, const std::string& body)
{
    // An empty controller reference drops COMM-CONTROLLER-REF. The port list is always written.
    return Tag("FLEXRAY-COMMUNICATION-CONNECTOR",
               Named(name) + Optional("COMM-CONTROLLER-REF", controllerRef) + body +
                   Tag("ECU-COMM-PORT-INSTANCES", ports));
}

std::string Port(const std::string& kind, const std::string& name, const std::string& direction)
{
    // `kind` names the port element itself, so one helper serves every port type.
    return Tag(kind, Named(name) + Optional("COMMUNICATION-DIRECTION", direction));
}

std::string ClusterPackage(const std::string& clusters)
{
    return ArxmlPackage("Clusters", clusters);
}

std::string Cluster(const std::string& name, const std::string& channels,
                    const std::string& parameters)
{
    // The parameters come before PHYSICAL-CHANNELS inside the single conditional.
    return Tag("FLEXRAY-CLUSTER",
               Named(name) +
                   Tag("FLEXRAY-CLUSTER-VARIANTS",
                       Tag("FLEXRAY-CLUSTER-CONDITIONAL",
                           parameters + Tag("PHYSICAL-CHANNELS", channels)))) +
           "\n";
}

std::string Channel(const std::string& name, const std::string& channelName,
                    const std::string& connectorRef, const std::string& frameTriggerings,
                    const std::string& signalTriggerings, const std::string& pduTriggerings)
{
    const std::string connector =
        connectorRef.empty()
            ? std::string()
            : Tag("COMM-CONNECTORS", Tag("COMMUNICATION-CONNECTOR-REF-CONDITIONAL",
                                         Tag("COMMUNICATION-CONNECTOR-REF", connectorRef)));
    // Each triggering list, the channel name and the connector block are left out when empty, so a
    // channel may carry only its name.
    return Tag("FLEXRAY-PHYSICAL-CHANNEL",
               Named(name) + Optional("CHANNEL-NAME", channelName) + connector +
                   Optional("FRAME-TRIGGERINGS", frameTriggerings) +
                   Optional("I-SIGNAL-TRIGGERINGS", signalTriggerings) +
                   Optional("PDU-TRIGGERINGS", pduTriggerings));
}

std::string FrameTriggering(const std::string& name, const std::string& frame,
                            const std::string& port, const std::string& timing)
{
    const std::string portRef =
        port.empty() ? std::string() : Tag("FRAME-PORT-REFS", Tag("FRAME-PORT-REF", port));
    // The timing fragment goes in as given. The port reference is dropped when empty, but the
    // frame reference is always written.
    return Tag("FLEXRAY-FRAME-TRIGGERING",
               Named(name) + timing + portRef + Tag("FRAME-REF", "/Net/Frames/" + frame));
}

std::string Timing(const std::string& slot, const std::string& baseCycle,
                   const std::string& repetition)
{
    // The outer CYCLE-REPETITION is always written and wraps an inner BASE-CYCLE and an inner
    // CYCLE-REPETITION, each dropped when its value is empty. With both empty, the cycle element
    // remains with an empty CYCLE-REPETITION inside.
    const std::string cycle =
        Tag("COMMUNICATION-CYCLE",
            Tag("CYCLE-REPETITION", Optional("BASE-CYCLE", baseCycle) +
                                        Optional("CYCLE-REPETITION", repetition)));
    // An empty slot drops SLOT-ID but keeps the timing and cycle elements.
    return Tag("ABSOLUTELY-SCHEDULED-TIMINGS",
               Tag("FLEXRAY-ABSOLUTELY-SCHEDULED-TIMING", cycle + Optional("SLOT-ID", slot)));
}

std::string SignalTriggering(const std::string& name, const std::string& signal,
                             const std::string& port)
{
    const std::string portRef =
        port.empty() ? std::string() : Tag("I-SIGNAL-PORT-REFS", Tag("I-SIGNAL-PORT-REF", port));
    // The port reference is dropped when empty; the signal reference is always written.
    return Tag("I-SIGNAL-TRIGGERING",
               Named(name) + portRef + Tag("I-SIGNAL-REF", "/Net/Signals/" + signal));
}

std::string PduTriggering(const std::string& name, const std::string& pdu,
                          const std::string& port)
{
    const std::string portRef =
        port.empty() ? std::string() : Tag("I-PDU-PORT-REFS", Tag("I-PDU-PORT-REF", port));
    // The port reference is dropped when empty; the PDU reference is always written.
    return Tag("PDU-TRIGGERING", Named(name) + portRef + Tag("I-PDU-REF", "/Net/Pdus/" + pdu));
}

}  // namespace ovra::test::arxml
