// The ARXML benchmark file. Frame i carries PDU i with four I-SIGNALs, each with its system
// signal and its own conversion method; frame i is triggered on channel A, every second frame on
// channel B too; ECU i % 4 sends frame i and ECU (i + 1) % 4 receives it. Packages, in document
// order: units, conversion methods, a composition with receiver ports, a communication package
// whose five sub-packages hold the signals, the PDUs, the frames, the system with its signal
// mappings and nothing, then the system signals, the ECUs and the cluster. So the plain package
// rule has to pass over the big sub-packages before it finds the system signals, ECUs and cluster.

#include "support/BenchFiles.h"
#include "support/BenchNetwork.h"

#include <string>

namespace ovra::bench {

namespace {

// Port p refers to compu method Cm p_0, and the system mapping ties it to system signal Sys p_0,
// names that the generators below write only for frames below the frame count.
constexpr int kPorts = 16;  // receiver ports of the composition, each mapped to a system signal

// The same (i, k) pair gives matching names in every package, so the Sig, Cm, Sys, Map and
// SignalTriggering entries of one signal line up and the references between them name elements
// this file writes.
std::string Key(const char* prefix, int i, int k)
{
    return std::string(prefix) + N(i) + "_" + N(k);
}

// Reference paths below are these short names joined by slashes from the root package, e.g.
// /Communication/Pdus/Pdu + N(i).
std::string Name(const std::string& name)
{
    return "<SHORT-NAME>" + name + "</SHORT-NAME>";
}

// DEST carries the tag of the referenced element, and the path is absolute from the root
// AR-PACKAGES.
std::string Ref(const char* tag, const char* dest, const std::string& path)
{
    return std::string("<") + tag + " DEST=\"" + dest + "\">" + path + "</" + tag + ">";
}

// Leaves the package open: each caller writes its ELEMENTS or AR-PACKAGES and then closes the
// package itself.
void OpenPackage(std::string& out, const char* name)
{
    out += std::string("<AR-PACKAGE>") + Name(name) + "\n";
}

void Units(std::string& out)
{
    OpenPackage(out, "Units");
    out += "<ELEMENTS>\n";
    // Compu methods pick unit (i + k) % kUnits, so each unit reference falls within the units
    // written here.
    for (int u = 0; u < kUnits; ++u) {
        out += "<UNIT>" + Name("Unit" + N(u)) + "<DISPLAY-NAME>u" + N(u) +
               "</DISPLAY-NAME></UNIT>\n";
    }
    out += "</ELEMENTS></AR-PACKAGE>\n";
}

void CompuMethod(std::string& out, int i, int k)
{
    // Alternates on the flat signal index i * kSignalsPerPdu + k, so signal 0 of frame 0 is LINEAR
    // and signal 1 of frame 0 is a text table.
    const bool linear = (i * kSignalsPerPdu + k) % 2 == 0;
    out += "<COMPU-METHOD>" + Name(Key("Cm", i, k)) + "<CATEGORY>" +
           (linear ? "LINEAR" : "TEXTTABLE") + "</CATEGORY>" +
           Ref("UNIT-REF", "UNIT", "/Units/Unit" + N((i + k) % kUnits)) +
           "\n<COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>\n";
    if (linear) {
        // Under AUTOSAR's rational coefficients the numerator values are coefficients of rising
        // powers: physical = -40 + 0.5 * raw over raw 0 to 255, so raw 100 gives 10.
        out += "<COMPU-SCALE><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>255</UPPER-LIMIT>"
               "<COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR><V>-40</V><V>0.5</V></COMPU-NUMERATOR>"
               "<COMPU-DENOMINATOR><V>1</V></COMPU-DENOMINATOR></COMPU-RATIONAL-COEFFS>"
               "</COMPU-SCALE>\n";
    } else {
        // Three single-point scales, 0 Off, 1 On and 2 Error, each with equal lower and upper
        // limits.
        static const char* const kTexts[] = {"Off", "On", "Error"};
        int value = 0;
        for (const char* text : kTexts) {
            out += "<COMPU-SCALE><LOWER-LIMIT>" + N(value) + "</LOWER-LIMIT><UPPER-LIMIT>" +
                   N(value) + "</UPPER-LIMIT><COMPU-CONST><VT>" + text +
                   "</VT></COMPU-CONST></COMPU-SCALE>\n";
            ++value;
        }
    }
    out += "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>\n";
}

void CompuMethods(std::string& out, int frames)
{
    OpenPackage(out, "CompuMethods");
    out += "<ELEMENTS>\n";
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < kSignalsPerPdu; ++k) {
            CompuMethod(out, i, k);
        }
    }
    out += "</ELEMENTS></AR-PACKAGE>\n";
}

void Components(std::string& out)
{
    OpenPackage(out, "Components");
    out += "<ELEMENTS><COMPOSITION-SW-COMPONENT-TYPE>" + Name("Composition") + "<PORTS>\n";
    // Each port's network representation points at the compu method of signal 0 of frame p.
    for (int p = 0; p < kPorts; ++p) {
        out += "<R-PORT-PROTOTYPE>" + Name("Port" + N(p)) +
               "<REQUIRED-COM-SPECS><NONQUEUED-RECEIVER-COM-SPEC><NETWORK-REPRESENTATION>"
               "<SW-DATA-DEF-PROPS-VARIANTS><SW-DATA-DEF-PROPS-CONDITIONAL>" +
               Ref("COMPU-METHOD-REF", "COMPU-METHOD", "/CompuMethods/" + Key("Cm", p, 0)) +
               "</SW-DATA-DEF-PROPS-CONDITIONAL></SW-DATA-DEF-PROPS-VARIANTS>"
               "</NETWORK-REPRESENTATION></NONQUEUED-RECEIVER-COM-SPEC></REQUIRED-COM-SPECS>"
               "</R-PORT-PROTOTYPE>\n";
    }
    out += "</PORTS></COMPOSITION-SW-COMPONENT-TYPE></ELEMENTS></AR-PACKAGE>\n";
}

void Signal(std::string& out, int i, int k)
{
    out += "<I-SIGNAL>" + Name(Key("Sig", i, k)) + "<DESC><L-2 L=\"EN\">Signal " + N(k) +
           " of frame " + N(i) + "</L-2></DESC>";
    // Only signal 0 of the first kPorts frames takes its representation from a receiver port's COM
    // spec; every other signal is LEGACY and relies on its own compu method.
    if (i < kPorts && k == 0) {
        out += "<DATA-TYPE-POLICY>NETWORK-REPRESENTATION-FROM-COM-SPEC</DATA-TYPE-POLICY>";
    } else {
        out += "<DATA-TYPE-POLICY>LEGACY</DATA-TYPE-POLICY>";
    }
    // The init value is the signal index k; each signal is 8 bits long and refers to its own compu
    // method and system signal.
    out += "<INIT-VALUE><NUMERICAL-VALUE-SPECIFICATION><VALUE>" + N(k) +
           "</VALUE></NUMERICAL-VALUE-SPECIFICATION></INIT-VALUE><LENGTH>8</LENGTH>\n"
           "<NETWORK-REPRESENTATION-PROPS><SW-DATA-DEF-PROPS-VARIANTS>"
           "<SW-DATA-DEF-PROPS-CONDITIONAL>" +
           Ref("COMPU-METHOD-REF", "COMPU-METHOD", "/CompuMethods/" + Key("Cm", i, k)) +
           "</SW-DATA-DEF-PROPS-CONDITIONAL></SW-DATA-DEF-PROPS-VARIANTS>"
           "</NETWORK-REPRESENTATION-PROPS>" +
           Ref("SYSTEM-SIGNAL-REF", "SYSTEM-SIGNAL", "/SystemSignals/" + Key("Sys", i, k)) +
           "</I-SIGNAL>\n";
}

void Pdu(std::string& out, int i)
{
    out += "<I-SIGNAL-I-PDU>" + Name("Pdu" + N(i)) + "<LENGTH>8</LENGTH>\n";
    // Every third PDU, starting with PDU 0, carries an event-controlled timing specification, so
    // the file mixes PDUs with and without timing.
    if (i % 3 == 0) {
        out += "<I-PDU-TIMING-SPECIFICATIONS><I-PDU-TIMING><MINIMUM-DELAY>0.005</MINIMUM-DELAY>"
               "<TRANSMISSION-MODE-DECLARATION><TRANSMISSION-MODE-TRUE-TIMING>"
               "<EVENT-CONTROLLED-TIMING><NUMBER-OF-REPETITIONS>0</NUMBER-OF-REPETITIONS>"
               "</EVENT-CONTROLLED-TIMING></TRANSMISSION-MODE-TRUE-TIMING>"
               "</TRANSMISSION-MODE-DECLARATION></I-PDU-TIMING></I-PDU-TIMING-SPECIFICATIONS>\n";
    }
    out += "<I-SIGNAL-TO-PDU-MAPPINGS>\n";
    for (int k = 0; k < kSignalsPerPdu; ++k) {
        // Even k packs little-endian (most significant byte last), odd k big-endian; start
        // position k * 8 gives each signal its own byte.
        out += "<I-SIGNAL-TO-I-PDU-MAPPING>" + Name(Key("Map", i, k)) +
               Ref("I-SIGNAL-REF", "I-SIGNAL", "/Communication/Signals/" + Key("Sig", i, k)) +
               "<PACKING-BYTE-ORDER>" +
               (k % 2 == 0 ? "MOST-SIGNIFICANT-BYTE-LAST" : "MOST-SIGNIFICANT-BYTE-FIRST") +
               "</PACKING-BYTE-ORDER><START-POSITION>" + N(k * 8) + "</START-POSITION>";
        // Only the first mapping of each PDU has an update bit, at 63, the last bit of the 8-byte
        // PDU.
        if (k == 0) {
            out += "<UPDATE-INDICATION-BIT-POSITION>63</UPDATE-INDICATION-BIT-POSITION>";
        }
        out += "</I-SIGNAL-TO-I-PDU-MAPPING>\n";
    }
    out += "</I-SIGNAL-TO-PDU-MAPPINGS></I-SIGNAL-I-PDU>\n";
}

void Frame(std::string& out, int i)
{
    // A 16-byte frame carrying its PDU at start position 0, with the same number as the frame.
    out += "<FLEXRAY-FRAME>" + Name("Frame" + N(i)) +
           "<FRAME-LENGTH>16</FRAME-LENGTH><PDU-TO-FRAME-MAPPINGS><PDU-TO-FRAME-MAPPING>" +
           Name("PduInFrame" + N(i)) +
           "<PACKING-BYTE-ORDER>MOST-SIGNIFICANT-BYTE-LAST</PACKING-BYTE-ORDER>" +
           Ref("PDU-REF", "I-SIGNAL-I-PDU", "/Communication/Pdus/Pdu" + N(i)) +
           "<START-POSITION>0</START-POSITION></PDU-TO-FRAME-MAPPING></PDU-TO-FRAME-MAPPINGS>"
           "</FLEXRAY-FRAME>\n";
}

void System(std::string& out)
{
    out += "<SYSTEM>" + Name("System") + "<MAPPINGS><SYSTEM-MAPPING>" + Name("Mapping") +
           "<DATA-MAPPINGS>\n";
    // One data mapping per receiver port, from the port to system signal Sys p_0.
    for (int p = 0; p < kPorts; ++p) {
        out += "<SENDER-RECEIVER-TO-SIGNAL-MAPPING><DATA-ELEMENT-IREF>" +
               Ref("CONTEXT-PORT-REF", "R-PORT-PROTOTYPE", "/Components/Composition/Port" + N(p)) +
               "</DATA-ELEMENT-IREF>" +
               Ref("SYSTEM-SIGNAL-REF", "SYSTEM-SIGNAL", "/SystemSignals/" + Key("Sys", p, 0)) +
               "</SENDER-RECEIVER-TO-SIGNAL-MAPPING>\n";
    }
    out += "</DATA-MAPPINGS></SYSTEM-MAPPING></MAPPINGS></SYSTEM>\n";
}

// A package with its own elements, written by `write` for every frame.
template <typename Write>
void ElementsPackage(std::string& out, const char* name, int frames, Write write)
{
    // `write` is called once for each index from 0 to frames - 1, inside one ELEMENTS list.
    OpenPackage(out, name);
    out += "<ELEMENTS>\n";
    for (int i = 0; i < frames; ++i) {
        write(out, i);
    }
    out += "</ELEMENTS></AR-PACKAGE>\n";
}

void Communication(std::string& out, int frames)
{
    OpenPackage(out, "Communication");
    out += "<AR-PACKAGES>\n";
    // All signals of frame i are written in one call, so the Signals package holds them grouped by
    // frame.
    ElementsPackage(out, "Signals", frames, [](std::string& o, int i) {
        for (int k = 0; k < kSignalsPerPdu; ++k) {
            Signal(o, i, k);
        }
    });
    ElementsPackage(out, "Pdus", frames, Pdu);
    ElementsPackage(out, "Frames", frames, Frame);
    // Written once; the lambda ignores the index.
    ElementsPackage(out, "SystemDescription", 1, [](std::string& o, int) { System(o); });
    // A count of 0 means Frame is never called, leaving a sub-package with an empty ELEMENTS list.
    ElementsPackage(out, "Spare", 0, Frame);
    out += "</AR-PACKAGES></AR-PACKAGE>\n";
}

void SystemSignals(std::string& out, int frames)
{
    // One SYSTEM-SIGNAL per I-SIGNAL, named Sys i_k to match the SYSTEM-SIGNAL-REF in Signal and
    // in System.
    ElementsPackage(out, "SystemSignals", frames, [](std::string& o, int i) {
        for (int k = 0; k < kSignalsPerPdu; ++k) {
            o += "<SYSTEM-SIGNAL>" + Name(Key("Sys", i, k)) + "</SYSTEM-SIGNAL>\n";
        }
    });
}

void Controller(std::string& out, int e)
{
    static const char* const kParameters[] = {
        "KEY-SLOT-ID",          "MAXIMUM-DYNAMIC-PAYLOAD-LENGTH", "CLUSTER-DRIFT-DAMPING",
        "DECODING-CORRECTION",  "MAX-DRIFT",                      "LATEST-TX",
        "MICRO-PER-CYCLE",      "MICRO-PER-MACRO-NOM",            "OFFSET-CORRECTION-OUT",
        "RATE-CORRECTION-OUT",  "DELAY-COMPENSATION-A",           "DELAY-COMPENSATION-B",
        "LISTEN-TIMEOUT",       "EXTERN-OFFSET-CORRECTION",       "EXTERN-RATE-CORRECTION",
        "WAKE-UP-PATTERN",      "ALLOW-PASSIVE-TO-ACTIVE",        "ACCEPTED-STARTUP-RANGE",
        "MACRO-INITIAL-OFFSET-A", "MACRO-INITIAL-OFFSET-B",       "MICRO-INITIAL-OFFSET-A",
        "MICRO-INITIAL-OFFSET-B", "SECOND-KEY-SLOT-ID",
    };
    out += "<COMM-CONTROLLERS><FLEXRAY-COMMUNICATION-CONTROLLER>" + Name("Cc" + N(e)) +
           "<FLEXRAY-COMMUNICATION-CONTROLLER-VARIANTS>"
           "<FLEXRAY-COMMUNICATION-CONTROLLER-CONDITIONAL>\n"
           "<KEY-SLOT-USED-FOR-START-UP>true</KEY-SLOT-USED-FOR-START-UP>"
           "<KEY-SLOT-USED-FOR-SYNC>true</KEY-SLOT-USED-FOR-SYNC>"
           "<ALLOW-HALT-DUE-TO-CLOCK>false</ALLOW-HALT-DUE-TO-CLOCK>"
           "<MICROTICK-DURATION>0.025</MICROTICK-DURATION>\n";
    // Parameters are numbered from e + 1 in table order, so ECU 2 writes KEY-SLOT-ID 3 up to
    // SECOND-KEY-SLOT-ID 25, and each ECU gets different values.
    int value = e + 1;
    for (const char* parameter : kParameters) {
        out += std::string("<") + parameter + ">" + N(value++) + "</" + parameter + ">\n";
    }
    out += "</FLEXRAY-COMMUNICATION-CONTROLLER-CONDITIONAL>"
           "</FLEXRAY-COMMUNICATION-CONTROLLER-VARIANTS></FLEXRAY-COMMUNICATION-CONTROLLER>"
           "</COMM-CONTROLLERS>\n";
}

// The ports of ECU `e` on `channel`: a frame port and a PDU port for every frame it sends
// (OUT) or receives (IN).
void EcuPorts(std::string& out, int e, const std::string& channel, int frames)
{
    out += "<ECU-COMM-PORT-INSTANCES>\n";
    for (int i = 0; i < frames; ++i) {
        const bool sends = Sends(e, i);
        const bool receives = Receives(e, i);
        // Frames the ECU neither sends nor receives get no ports; on channel B, frames not
        // triggered there are skipped too.
        if ((!sends && !receives) || (channel == "B" && !OnChannelB(i))) {
            continue;
        }
        // When an ECU both sends and receives a frame, OUT wins.
        const std::string direction = std::string("<COMMUNICATION-DIRECTION>") +
                                      (sends ? "OUT" : "IN") + "</COMMUNICATION-DIRECTION>";
        out += "<FRAME-PORT>" + Name("FramePort" + N(i)) + direction + "</FRAME-PORT>"
               "<I-PDU-PORT>" + Name("PduPort" + N(i)) + direction + "</I-PDU-PORT>\n";
    }
    out += "</ECU-COMM-PORT-INSTANCES>\n";
}

void Ecu(std::string& out, int e, int frames)
{
    const std::string ecu = "Ecu" + N(e);
    out += "<ECU-INSTANCE>" + Name(ecu) + "\n";
    Controller(out, e);
    out += "<CONNECTORS>\n";
    // Each ECU gets two connectors, ConnA and ConnB, each referring to the ECU's one controller.
    for (const std::string channel : {"A", "B"}) {
        out += "<FLEXRAY-COMMUNICATION-CONNECTOR>" + Name("Conn" + channel) +
               Ref("COMM-CONTROLLER-REF", "FLEXRAY-COMMUNICATION-CONTROLLER",
                   "/Ecus/" + ecu + "/Cc" + N(e)) +
               "\n";
        EcuPorts(out, e, channel, frames);
        // Only ECU 0's channel B connector is marked as a wake-up channel.
        if (channel == "B" && e == 0) {
            out += "<WAKE-UP-CHANNEL>true</WAKE-UP-CHANNEL>";
        }
        out += "</FLEXRAY-COMMUNICATION-CONNECTOR>\n";
    }
    out += "</CONNECTORS></ECU-INSTANCE>\n";
}

void Ecus(std::string& out, int frames)
{
    OpenPackage(out, "Ecus");
    out += "<ELEMENTS>\n";
    for (int e = 0; e < kEcus; ++e) {
        Ecu(out, e, frames);
    }
    out += "</ELEMENTS></AR-PACKAGE>\n";
}

void FrameTriggering(std::string& out, const std::string& ecuPath, int i)
{
    // Base cycle i % 4 with repetition 4; the slot ID i % 1023 + 1 stays within 1 to 1023, so
    // frame 1022 gets slot 1023 and frame 1023 wraps to slot 1 with base cycle 3.
    out += "<FLEXRAY-FRAME-TRIGGERING>" + Name("FrameTriggering" + N(i)) +
           "<ABSOLUTELY-SCHEDULED-TIMINGS><FLEXRAY-ABSOLUTELY-SCHEDULED-TIMING>"
           "<COMMUNICATION-CYCLE><CYCLE-REPETITION><BASE-CYCLE>" + N(i % 4) +
           "</BASE-CYCLE><CYCLE-REPETITION>CYCLE-REPETITION-4</CYCLE-REPETITION>"
           "</CYCLE-REPETITION></COMMUNICATION-CYCLE><SLOT-ID>" + N(i % 1023 + 1) +
           "</SLOT-ID></FLEXRAY-ABSOLUTELY-SCHEDULED-TIMING></ABSOLUTELY-SCHEDULED-TIMINGS>"
           "<FRAME-PORT-REFS>" +
           Ref("FRAME-PORT-REF", "FRAME-PORT", ecuPath + "/FramePort" + N(i)) +
           "</FRAME-PORT-REFS>" + Ref("FRAME-REF", "FLEXRAY-FRAME", "/Communication/Frames/Frame" + N(i)) +
           "</FLEXRAY-FRAME-TRIGGERING>\n";
}

void PhysicalChannel(std::string& out, const std::string& channel, int frames)
{
    // Every frame and PDU triggering on this channel refers to a port path under ECU 0's connector
    // for the channel, whichever ECU sends the frame.
    const std::string ecuPath = "/Ecus/Ecu0/Conn" + channel;
    const bool b = channel == "B";
    out += "<FLEXRAY-PHYSICAL-CHANNEL>" + Name("Channel" + channel) +
           "<COMM-CONNECTORS><COMMUNICATION-CONNECTOR-REF-CONDITIONAL>" +
           Ref("COMMUNICATION-CONNECTOR-REF", "FLEXRAY-COMMUNICATION-CONNECTOR", ecuPath) +
           "</COMMUNICATION-CONNECTOR-REF-CONDITIONAL></COMM-CONNECTORS>\n<FRAME-TRIGGERINGS>\n";
    for (int i = 0; i < frames; ++i) {
        if (!b || OnChannelB(i)) {
            FrameTriggering(out, ecuPath, i);
        }
    }
    out += "</FRAME-TRIGGERINGS>\n<I-SIGNAL-TRIGGERINGS>\n";
    for (int i = 0; i < frames; ++i) {
        // The channel test sits in the loop condition, so on channel B the whole inner loop is
        // skipped for frames not triggered there.
        for (int k = 0; k < kSignalsPerPdu && (!b || OnChannelB(i)); ++k) {
            out += "<I-SIGNAL-TRIGGERING>" + Name(Key("SignalTriggering", i, k)) +
                   Ref("I-SIGNAL-REF", "I-SIGNAL", "/Communication/Signals/" + Key("Sig", i, k)) +
                   "</I-SIGNAL-TRIGGERING>\n";
        }
    }
    out += "</I-SIGNAL-TRIGGERINGS>\n<PDU-TRIGGERINGS>\n";
    for (int i = 0; i < frames; ++i) {
        if (!b || OnChannelB(i)) {
            out += "<PDU-TRIGGERING>" + Name("PduTriggering" + N(i)) + "<I-PDU-PORT-REFS>" +
                   Ref("I-PDU-PORT-REF", "I-PDU-PORT", ecuPath + "/PduPort" + N(i)) +
                   "</I-PDU-PORT-REFS>" +
                   Ref("I-PDU-REF", "I-SIGNAL-I-PDU", "/Communication/Pdus/Pdu" + N(i)) +
                   "</PDU-TRIGGERING>\n";
        }
    }
    // The channel name comes out as CHANNEL-A or CHANNEL-B.
    out += "</PDU-TRIGGERINGS><CHANNEL-NAME>CHANNEL-" + channel +
           "</CHANNEL-NAME></FLEXRAY-PHYSICAL-CHANNEL>\n";
}

void Topology(std::string& out, int frames)
{
    static const char* const kParameters[] = {
        "COLD-START-ATTEMPTS", "ACTION-POINT-OFFSET", "DYNAMIC-SLOT-IDLE-PHASE",
        "MINISLOT-DURATION", "MINISLOT-ACTION-POINT-OFFSET", "NETWORK-IDLE-TIME",
        "STATIC-SLOT-DURATION", "SYMBOL-WINDOW", "TRANSMISSION-START-SEQUENCE-DURATION",
        "WAKEUP-RX-IDLE", "WAKEUP-RX-LOW", "WAKEUP-RX-WINDOW", "WAKEUP-TX-IDLE",
        "WAKEUP-TX-ACTIVE", "LISTEN-NOISE", "MACRO-PER-CYCLE",
        "MAX-WITHOUT-CLOCK-CORRECTION-FATAL", "MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE",
        "NETWORK-MANAGEMENT-VECTOR-LENGTH", "NUMBER-OF-MINISLOTS", "NUMBER-OF-STATIC-SLOTS",
        "OFFSET-CORRECTION-START", "PAYLOAD-LENGTH-STATIC", "SYNC-FRAME-ID-COUNT-MAX",
        "CAS-RX-LOW-MAX",
    };
    OpenPackage(out, "Topology");
    out += "<ELEMENTS><FLEXRAY-CLUSTER>" + Name("Cluster") +
           "<FLEXRAY-CLUSTER-VARIANTS><FLEXRAY-CLUSTER-CONDITIONAL>\n"
           "<BAUDRATE>10000000</BAUDRATE><MACROTICK-DURATION>1</MACROTICK-DURATION>"
           "<CYCLE>0.005</CYCLE>\n";
    // Cluster parameters are numbered from 2 in table order: COLD-START-ATTEMPTS gets 2 and the
    // last, CAS-RX-LOW-MAX, gets 26.
    int value = 2;
    for (const char* parameter : kParameters) {
        out += std::string("<") + parameter + ">" + N(value++) + "</" + parameter + ">\n";
    }
    out += "<PHYSICAL-CHANNELS>\n";
    // Channel A triggers every frame, PDU and signal; channel B only those of frames for which
    // OnChannelB holds.
    PhysicalChannel(out, "A", frames);
    PhysicalChannel(out, "B", frames);
    out += "</PHYSICAL-CHANNELS></FLEXRAY-CLUSTER-CONDITIONAL></FLEXRAY-CLUSTER-VARIANTS>"
           "</FLEXRAY-CLUSTER></ELEMENTS></AR-PACKAGE>\n";
}

std::string ArxmlWithFrames(int frames)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<AUTOSAR xmlns=\"http://autosar.org/schema/r4.0\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"http://autosar.org/schema/r4.0 AUTOSAR_4-2-2.xsd\">\n"
        "<AR-PACKAGES>\n";
    // The call order is the document order: units and compu methods come first, and the
    // Communication package with its large sub-packages comes before the system signals, ECUs and
    // topology.
    Units(out);
    CompuMethods(out, frames);
    Components(out);
    Communication(out, frames);
    SystemSignals(out, frames);
    Ecus(out, frames);
    Topology(out, frames);
    out += "</AR-PACKAGES>\n</AUTOSAR>\n";
    return out;
}

}  // namespace

std::string ArxmlBenchFile(size_t bytes)
{
    // Passes the generator and the target size to FramesForSize, then builds the file once more
    // with the frame count it returns.
    return ArxmlWithFrames(FramesForSize(bytes, &ArxmlWithFrames));
}

}  // namespace ovra::bench
