// The FIBEX benchmark file: frame i carries PDU i with four signals, each signal with its own
// coding (linear, text table or identical, in turn); every frame is triggered on channel A and
// every second one on channel B; ECU i % 4 sends frame i and ECU (i + 1) % 4 receives it.

#include "support/BenchFiles.h"
#include "support/BenchNetwork.h"

#include <string>

namespace ovra::bench {

namespace {

// "PREFIX_i_k": the key of the k-th signal-level element of frame i.
std::string Key(const char* prefix, int i, int k)
{
    // IDs and their ID-REFs are both built here from the same prefix, i and k, so they match only
    // if both sides pass the same prefix. For example, Key("SIG", 3, 2) gives "SIG_3_2" for both
    // the signal's ID and the SIGNAL-REF that points at it.
    return std::string(prefix) + "_" + N(i) + "_" + N(k);
}

// Writes units U_0 to U_15. LinearMethod refers to U_((i + k) % kUnits), so every unit reference
// lands on one of these IDs. For example, frame 15, signal 3 refers to U_2.
void Units(std::string& out)
{
    out += "<ho:UNIT-SPEC><ho:UNITS>\n";
    for (int u = 0; u < kUnits; ++u) {
        out += "<ho:UNIT ID=\"U_" + N(u) + "\"><ho:SHORT-NAME>Unit" + N(u) +
               "</ho:SHORT-NAME><ho:DISPLAY-NAME>u" + N(u) + "</ho:DISPLAY-NAME></ho:UNIT>\n";
    }
    out += "</ho:UNITS></ho:UNIT-SPEC>\n";
}

void LinearMethod(std::string& out, int i, int k)
{
    // Raw values range from 0 to 255. The numerator coefficients are -40 and 0.5 over a
    // denominator of 1. The physical upper limit is 100 + k, so the four signals of a frame differ
    // in their constraints as well as their names.
    out += "<ho:COMPU-METHOD><ho:SHORT-NAME>" + Key("Lin", i, k) +
           "</ho:SHORT-NAME><ho:CATEGORY>LINEAR</ho:CATEGORY>"
           "<ho:UNIT-REF ID-REF=\"U_" + N((i + k) % kUnits) + "\"/>\n"
           "<ho:PHYS-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>-40</ho:LOWER-LIMIT>"
           "<ho:UPPER-LIMIT>" + N(100 + k) + "</ho:UPPER-LIMIT></ho:SCALE-CONSTR></ho:PHYS-CONSTRS>\n"
           "<ho:INTERNAL-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>0</ho:LOWER-LIMIT>"
           "<ho:UPPER-LIMIT>255</ho:UPPER-LIMIT></ho:SCALE-CONSTR></ho:INTERNAL-CONSTRS>\n"
           "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES><ho:COMPU-SCALE><ho:COMPU-RATIONAL-COEFFS>"
           "<ho:COMPU-NUMERATOR><ho:V>-40</ho:V><ho:V>0.5</ho:V></ho:COMPU-NUMERATOR>"
           "<ho:COMPU-DENOMINATOR><ho:V>1</ho:V></ho:COMPU-DENOMINATOR>"
           "</ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE></ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS>\n"
           "</ho:COMPU-METHOD>\n";
}

void TextTableMethod(std::string& out, int i, int k)
{
    out += "<ho:COMPU-METHOD><ho:SHORT-NAME>" + Key("Table", i, k) +
           "</ho:SHORT-NAME><ho:CATEGORY>TEXTTABLE</ho:CATEGORY>\n"
           "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>\n";
    // Writes three single-value scales with equal lower and upper limits: 0 maps to Off, 1 to On
    // and 2 to Error.
    static const char* const kTexts[] = {"Off", "On", "Error"};
    int value = 0;
    for (const char* text : kTexts) {
        out += "<ho:COMPU-SCALE><ho:LOWER-LIMIT>" + N(value) + "</ho:LOWER-LIMIT><ho:UPPER-LIMIT>" +
               N(value) + "</ho:UPPER-LIMIT><ho:COMPU-CONST><ho:VT>" + text +
               "</ho:VT></ho:COMPU-CONST></ho:COMPU-SCALE>\n";
        ++value;
    }
    out += "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS></ho:COMPU-METHOD>\n";
}

void Coding(std::string& out, int i, int k)
{
    // The kind cycles over the global signal index i * kSignalsPerPdu + k rather than over k
    // alone. Because 4 is not a multiple of 3, the pattern shifts from frame to frame. Frame 0
    // gives kinds 0, 1, 2, 0 (linear, text table, identical, linear). Frame 1 covers indices 4 to
    // 7 and gives 1, 2, 0, 1.
    const int kind = (i * kSignalsPerPdu + k) % 3;
    // The ID COD_i_k is the target of the CODING-REF that Signal writes for the same i and k.
    out += "<fx:CODING ID=\"" + Key("COD", i, k) + "\"><ho:SHORT-NAME>" + Key("Coding", i, k) +
           "</ho:SHORT-NAME><ho:DESC>Coding of signal " + N(k) + " of frame " + N(i) +
           "</ho:DESC>\n<ho:CODED-TYPE ho:BASE-DATA-TYPE=\"A_UINT8\" CATEGORY=\"STANDARD-LENGTH-TYPE\""
           " ENCODING=\"UNSIGNED\"><ho:BIT-LENGTH>8</ho:BIT-LENGTH></ho:CODED-TYPE>\n"
           "<ho:COMPU-METHODS>\n";
    if (kind == 0) {
        LinearMethod(out, i, k);
    } else if (kind == 1) {
        TextTableMethod(out, i, k);
    } else {
        // The identical method is written inline and has neither a unit reference nor scales.
        out += "<ho:COMPU-METHOD><ho:SHORT-NAME>" + Key("Same", i, k) +
               "</ho:SHORT-NAME><ho:CATEGORY>IDENTICAL</ho:CATEGORY></ho:COMPU-METHOD>\n";
    }
    out += "</ho:COMPU-METHODS></fx:CODING>\n";
}

void Signal(std::string& out, int i, int k)
{
    // The signal's default value is its index k. Its CODING-REF points at a coding that is written
    // later, under PROCESSING-INFORMATION.
    out += "<fx:SIGNAL ID=\"" + Key("SIG", i, k) + "\"><ho:SHORT-NAME>" + Key("Signal", i, k) +
           "</ho:SHORT-NAME><ho:DESC>Signal " + N(k) + " of frame " + N(i) +
           "</ho:DESC><fx:DEFAULT-VALUE>" + N(k) + "</fx:DEFAULT-VALUE><fx:CODING-REF ID-REF=\"" +
           Key("COD", i, k) + "\"/></fx:SIGNAL>\n";
}

void Pdu(std::string& out, int i)
{
    out += "<fx:PDU ID=\"PDU_" + N(i) + "\"><ho:SHORT-NAME>Pdu" + N(i) +
           "</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH><fx:PDU-TYPE>APPLICATION</fx:PDU-TYPE>"
           "\n<fx:SIGNAL-INSTANCES>\n";
    // The four 8-bit signals fill bytes 0 to 3 of the 8-byte PDU at bit positions 0, 8, 16 and 24.
    // High-low byte order alternates: false for even k, true for odd k.
    for (int k = 0; k < kSignalsPerPdu; ++k) {
        out += "<fx:SIGNAL-INSTANCE ID=\"" + Key("SI", i, k) + "\"><fx:BIT-POSITION>" + N(k * 8) +
               "</fx:BIT-POSITION><fx:IS-HIGH-LOW-BYTE-ORDER>" + (k % 2 == 0 ? "false" : "true") +
               "</fx:IS-HIGH-LOW-BYTE-ORDER><fx:SIGNAL-REF ID-REF=\"" + Key("SIG", i, k) + "\"/>";
        // Only the first signal has an update bit. Bit 63 is the last bit of the 8-byte PDU.
        if (k == 0) {
            out += "<fx:SIGNAL-UPDATE-BIT-POSITION>63</fx:SIGNAL-UPDATE-BIT-POSITION>";
        }
        out += "</fx:SIGNAL-INSTANCE>\n";
    }
    out += "</fx:SIGNAL-INSTANCES></fx:PDU>\n";
}

void Frame(std::string& out, int i)
{
    // Each frame is 16 bytes and holds its one PDU instance at bit 0. The PDU update bit 127 is
    // the last bit of those 128 bits.
    out += "<fx:FRAME ID=\"FR_" + N(i) + "\"><ho:SHORT-NAME>Frame" + N(i) +
           "</ho:SHORT-NAME><ho:DESC>Frame number " + N(i) +
           "</ho:DESC><fx:BYTE-LENGTH>16</fx:BYTE-LENGTH><fx:FRAME-TYPE>APPLICATION</fx:FRAME-TYPE>\n"
           "<fx:PDU-INSTANCES><fx:PDU-INSTANCE ID=\"PI_" + N(i) + "\"><fx:PDU-REF ID-REF=\"PDU_" +
           N(i) + "\"/><fx:BIT-POSITION>0</fx:BIT-POSITION><fx:IS-HIGH-LOW-BYTE-ORDER>false"
           "</fx:IS-HIGH-LOW-BYTE-ORDER><fx:PDU-UPDATE-BIT-POSITION>127</fx:PDU-UPDATE-BIT-POSITION>"
           "</fx:PDU-INSTANCE></fx:PDU-INSTANCES></fx:FRAME>\n";
}

void PduTriggering(std::string& out, const std::string& channel, int i)
{
    out += "<fx:PDU-TRIGGERING ID=\"PT_" + channel + "_" + N(i) + "\"><fx:TIMINGS>";
    // PDUs 0, 3, 6 and so on get event-controlled timing with a 0.005 s debounce. All other PDUs
    // get cyclic timing with a 0.02 s repetition. Written as ISO 8601 durations.
    if (i % 3 == 0) {
        out += "<fx:EVENT-CONTROLLED-TIMING><fx:DEBOUNCE-TIME-RANGE><fx:VALUE>PT0.005S</fx:VALUE>"
               "</fx:DEBOUNCE-TIME-RANGE></fx:EVENT-CONTROLLED-TIMING>";
    } else {
        out += "<fx:CYCLIC-TIMING><fx:REPEATING-TIME-RANGE><fx:VALUE>PT0.02S</fx:VALUE>"
               "</fx:REPEATING-TIME-RANGE></fx:CYCLIC-TIMING>";
    }
    out += "</fx:TIMINGS><fx:PDU-REF ID-REF=\"PDU_" + N(i) + "\"/></fx:PDU-TRIGGERING>\n";
}

void FrameTriggering(std::string& out, const std::string& channel, int i)
{
    // The slot ID is i % 1023 + 1, which keeps it between 1 and 1023. Frame 1023 wraps back to
    // slot 1, the same slot as frame 0. With a cycle repetition of 4, the base cycle is i % 4. For
    // example, frame 5 goes to slot 6 with base cycle 1.
    out += "<fx:FRAME-TRIGGERING ID=\"FT_" + channel + "_" + N(i) + "\"><fx:TIMINGS>"
           "<fx:ABSOLUTELY-SCHEDULED-TIMING><fx:SLOT-ID>" + N(i % 1023 + 1) +
           "</fx:SLOT-ID><fx:BASE-CYCLE>" + N(i % 4) + "</fx:BASE-CYCLE>"
           "<fx:CYCLE-REPETITION>4</fx:CYCLE-REPETITION></fx:ABSOLUTELY-SCHEDULED-TIMING>"
           "</fx:TIMINGS><fx:FRAME-REF ID-REF=\"FR_" + N(i) + "\"/></fx:FRAME-TRIGGERING>\n";
}

void Channel(std::string& out, const std::string& channel, int frames)
{
    out += "<fx:CHANNEL ID=\"CH_" + channel + "\" xsi:type=\"flexray:CHANNEL-TYPE\"><ho:SHORT-NAME>"
           "Channel" + channel + "</ho:SHORT-NAME>\n<fx:PDU-TRIGGERINGS>\n";
    // Channel A triggers every frame, while channel B triggers only the frames OnChannelB accepts
    // (even i). So PT_B_i and FT_B_i exist only for even i. Ports applies the same test, so none
    // of its FRAME-TRIGGERING-REFs points at a triggering that was not written.
    const bool b = channel == "B";
    for (int i = 0; i < frames; ++i) {
        if (!b || OnChannelB(i)) {
            PduTriggering(out, channel, i);
        }
    }
    out += "</fx:PDU-TRIGGERINGS>\n<fx:FRAME-TRIGGERINGS>\n";
    for (int i = 0; i < frames; ++i) {
        if (!b || OnChannelB(i)) {
            FrameTriggering(out, channel, i);
        }
    }
    out += "</fx:FRAME-TRIGGERINGS><flexray:FLEXRAY-CHANNEL-NAME>" + channel +
           "</flexray:FLEXRAY-CHANNEL-NAME></fx:CHANNEL>\n";
}

void Controller(std::string& out, int e)
{
    // The 21 parameters get the consecutive values 1 to 21, in array order, through value++. The
    // startup sync slot is e + 1, so it differs for each ECU.
    static const char* const kParameters[] = {
        "MAX-DYNAMIC-PAYLOAD-LENGTH", "CLUSTER-DRIFT-DAMPING",  "DECODING-CORRECTION",
        "MAX-DRIFT",                  "LATEST-TX",              "MICRO-PER-CYCLE",
        "MICRO-PER-MACRO-NOM",        "OFFSET-CORRECTION-OUT",  "RATE-CORRECTION-OUT",
        "DELAY-COMPENSATION-A",       "DELAY-COMPENSATION-B",   "LISTEN-TIMEOUT",
        "EXTERN-OFFSET-CORRECTION",   "EXTERN-RATE-CORRECTION", "WAKE-UP-PATTERN",
        "ALLOW-PASSIVE-TO-ACTIVE",    "ACCEPTED-STARTUP-RANGE", "MACRO-INITIAL-OFFSET-A",
        "MACRO-INITIAL-OFFSET-B",     "MICRO-INITIAL-OFFSET-A", "MICRO-INITIAL-OFFSET-B",
    };
    out += "<fx:CONTROLLERS><fx:CONTROLLER ID=\"CTRL_" + N(e) +
           "\" xsi:type=\"flexray:CONTROLLER-TYPE\"><ho:SHORT-NAME>Cc" + N(e) +
           "</ho:SHORT-NAME><flexray:KEY-SLOT-USAGE><flexray:STARTUP-SYNC>" + N(e + 1) +
           "</flexray:STARTUP-SYNC></flexray:KEY-SLOT-USAGE>\n";
    int value = 1;
    for (const char* parameter : kParameters) {
        out += std::string("<flexray:") + parameter + ">" + N(value++) + "</flexray:" + parameter +
               ">\n";
    }
    out += "<flexray:ALLOW-HALT-DUE-TO-CLOCK>true</flexray:ALLOW-HALT-DUE-TO-CLOCK>"
           "<flexray:SINGLE-SLOT-ENABLED>0</flexray:SINGLE-SLOT-ENABLED>"
           "<flexray:MICROTICK>0.025</flexray:MICROTICK></fx:CONTROLLER></fx:CONTROLLERS>\n";
}

// The input or output ports of ECU `e` on `channel`.
void Ports(std::string& out, bool input, const std::string& channel, int e, int frames)
{
    // A frame is skipped when this ECU does not receive it (for inputs) or send it (for outputs),
    // and, on channel B, when the frame is odd. For example, ECU 1 sends frames 1, 5, 9 and so on,
    // all odd, so its OUTPUTS on B is empty. It receives frames 0, 4, 8 and so on, all even, so
    // its INPUTS on B lists all of them. Only one ECU sends, and only one receives, each frame, so
    // port IDs such as OUTPUT_A_5 are never duplicated.
    const char* kind = input ? "INPUT" : "OUTPUT";
    const std::string tag = input ? "INPUTS" : "OUTPUTS";
    out += "<fx:" + tag + ">\n";
    for (int i = 0; i < frames; ++i) {
        if (!(input ? Receives(e, i) : Sends(e, i)) || (channel == "B" && !OnChannelB(i))) {
            continue;
        }
        out += std::string("<fx:") + kind + "-PORT ID=\"" + kind + "_" + channel + "_" + N(i) +
               "\"><fx:FRAME-TRIGGERING-REF ID-REF=\"FT_" + channel + "_" + N(i) +
               "\"/><fx:COMPLETE-FRAME>true</fx:COMPLETE-FRAME></fx:" + kind + "-PORT>\n";
    }
    out += "</fx:" + tag + ">\n";
}

void Ecu(std::string& out, int e, int frames)
{
    out += "<fx:ECU ID=\"ECU_" + N(e) + "\"><ho:SHORT-NAME>Ecu" + N(e) + "</ho:SHORT-NAME>\n";
    Controller(out, e);
    out += "<fx:CONNECTORS>\n";
    // Every ECU gets a connector on both channels, each referring to the ECU's own controller.
    // Only ECU 0's connector on B carries the wake-up channel flag.
    for (const std::string channel : {"A", "B"}) {
        out += "<fx:CONNECTOR ID=\"CONN_" + N(e) + "_" + channel +
               "\" xsi:type=\"flexray:CONNECTOR-TYPE\"><fx:CHANNEL-REF ID-REF=\"CH_" + channel +
               "\"/><fx:CONTROLLER-REF ID-REF=\"CTRL_" + N(e) + "\"/>\n";
        Ports(out, true, channel, e, frames);
        Ports(out, false, channel, e, frames);
        if (channel == "B" && e == 0) {
            out += "<flexray:WAKE-UP-CHANNEL>true</flexray:WAKE-UP-CHANNEL>";
        }
        out += "</fx:CONNECTOR>\n";
    }
    out += "</fx:CONNECTORS></fx:ECU>\n";
}

void Cluster(std::string& out)
{
    // The cluster parameters do not depend on the frame count, so they count toward the fixed size
    // that FramesForSize measures. The CHANNEL-REFs CH_A and CH_B match the IDs that Channel
    // writes.
    out += "<fx:CLUSTER ID=\"CL\" xsi:type=\"flexray:CLUSTER-TYPE\"><ho:SHORT-NAME>Cluster"
           "</ho:SHORT-NAME><fx:SPEED>10000000</fx:SPEED><fx:IS-HIGH-LOW-BIT-ORDER>true"
           "</fx:IS-HIGH-LOW-BIT-ORDER><fx:BIT-COUNTING-POLICY>SAWTOOTH</fx:BIT-COUNTING-POLICY>"
           "<fx:PROTOCOL xsi:type=\"flexray:PROTOCOL-TYPE\">FlexRay</fx:PROTOCOL>\n"
           "<fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF=\"CH_A\"/><fx:CHANNEL-REF ID-REF=\"CH_B\"/>"
           "</fx:CHANNEL-REFS><fx:MEDIUM>ELECTRICAL</fx:MEDIUM>"
           "<fx:MAX-FRAME-LENGTH>254</fx:MAX-FRAME-LENGTH>\n"
           "<flexray:COLD-START-ATTEMPTS>8</flexray:COLD-START-ATTEMPTS>"
           "<flexray:ACTION-POINT-OFFSET>2</flexray:ACTION-POINT-OFFSET>"
           "<flexray:DYNAMIC-SLOT-IDLE-PHASE>1</flexray:DYNAMIC-SLOT-IDLE-PHASE>"
           "<flexray:MINISLOT>6</flexray:MINISLOT>"
           "<flexray:MINISLOT-ACTION-POINT-OFFSET>3</flexray:MINISLOT-ACTION-POINT-OFFSET>"
           "<flexray:N-I-T>22</flexray:N-I-T><flexray:STATIC-SLOT>40</flexray:STATIC-SLOT>"
           "<flexray:SYMBOL-WINDOW>13</flexray:SYMBOL-WINDOW>"
           "<flexray:T-S-S-TRANSMITTER>9</flexray:T-S-S-TRANSMITTER>\n"
           "<flexray:WAKE-UP><flexray:WAKE-UP-SYMBOL-RX-IDLE>59</flexray:WAKE-UP-SYMBOL-RX-IDLE>"
           "<flexray:WAKE-UP-SYMBOL-RX-LOW>55</flexray:WAKE-UP-SYMBOL-RX-LOW>"
           "<flexray:WAKE-UP-SYMBOL-RX-WINDOW>301</flexray:WAKE-UP-SYMBOL-RX-WINDOW>"
           "<flexray:WAKE-UP-SYMBOL-TX-IDLE>180</flexray:WAKE-UP-SYMBOL-TX-IDLE>"
           "<flexray:WAKE-UP-SYMBOL-TX-LOW>60</flexray:WAKE-UP-SYMBOL-TX-LOW></flexray:WAKE-UP>\n"
           "<flexray:LISTEN-NOISE>2</flexray:LISTEN-NOISE>"
           "<flexray:MACRO-PER-CYCLE>5000</flexray:MACRO-PER-CYCLE>"
           "<flexray:MACROTICK>1</flexray:MACROTICK>"
           "<flexray:MAX-INITIALIZATION-ERROR>2</flexray:MAX-INITIALIZATION-ERROR>"
           "<flexray:MAX-WITHOUT-CLOCK-CORRECTION-FATAL>14</flexray:MAX-WITHOUT-CLOCK-CORRECTION-FATAL>"
           "<flexray:MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE>10"
           "</flexray:MAX-WITHOUT-CLOCK-CORRECTION-PASSIVE>"
           "<flexray:NETWORK-MANAGEMENT-VECTOR-LENGTH>2</flexray:NETWORK-MANAGEMENT-VECTOR-LENGTH>"
           "<flexray:NUMBER-OF-MINISLOTS>289</flexray:NUMBER-OF-MINISLOTS>"
           "<flexray:NUMBER-OF-STATIC-SLOTS>60</flexray:NUMBER-OF-STATIC-SLOTS>"
           "<flexray:OFFSET-CORRECTION-START>4981</flexray:OFFSET-CORRECTION-START>"
           "<flexray:PAYLOAD-LENGTH-STATIC>8</flexray:PAYLOAD-LENGTH-STATIC>"
           "<flexray:SYNC-NODE-MAX>15</flexray:SYNC-NODE-MAX>"
           "<flexray:CAS-RX-LOW-MAX>87</flexray:CAS-RX-LOW-MAX><flexray:CYCLE>5000</flexray:CYCLE>"
           "<flexray:CLUSTER-DRIFT-DAMPING>2</flexray:CLUSTER-DRIFT-DAMPING></fx:CLUSTER>\n";
}

std::string FibexWithFrames(int frames)
{
    // Sections are written in a fixed order: clusters, channels, ECUs, PDUs, frames and signals
    // under ELEMENTS, then units and codings under PROCESSING-INFORMATION. Because of this order,
    // many ID-REFs point at elements that appear further down the document. For example,
    // triggerings refer to frames and PDUs, and signals refer to codings.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<fx:FIBEX xmlns:fx=\"http://www.asam.net/xml/fbx\" xmlns:ho=\"http://www.asam.net/xml\""
        " xmlns:flexray=\"http://www.asam.net/xml/fbx/flexray\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" VERSION=\"3.1.0\">\n"
        "<fx:PROJECT ID=\"P\"><ho:SHORT-NAME>Bench</ho:SHORT-NAME></fx:PROJECT>\n<fx:ELEMENTS>\n"
        "<fx:CLUSTERS>\n";
    Cluster(out);
    out += "</fx:CLUSTERS>\n<fx:CHANNELS>\n";
    Channel(out, "A", frames);
    Channel(out, "B", frames);
    out += "</fx:CHANNELS>\n<fx:ECUS>\n";
    for (int e = 0; e < kEcus; ++e) {
        Ecu(out, e, frames);
    }
    out += "</fx:ECUS>\n<fx:PDUS>\n";
    // PDUs, frames, signals and codings each take one pass over the frames. A call with zero
    // frames therefore leaves their sections empty.
    for (int i = 0; i < frames; ++i) {
        Pdu(out, i);
    }
    out += "</fx:PDUS>\n<fx:FRAMES>\n";
    for (int i = 0; i < frames; ++i) {
        Frame(out, i);
    }
    out += "</fx:FRAMES>\n<fx:SIGNALS>\n";
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < kSignalsPerPdu; ++k) {
            Signal(out, i, k);
        }
    }
    out += "</fx:SIGNALS>\n</fx:ELEMENTS>\n<fx:PROCESSING-INFORMATION>\n";
    Units(out);
    out += "<fx:CODINGS>\n";
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < kSignalsPerPdu; ++k) {
            Coding(out, i, k);
        }
    }
    out += "</fx:CODINGS>\n</fx:PROCESSING-INFORMATION>\n</fx:FIBEX>\n";
    return out;
}

}  // namespace

std::string FibexBenchFile(size_t bytes)
{
    // Builds the 64- and 128-frame documents to measure, then the final one. Nothing here is
    // random, so equal sizes give equal documents.
    return FibexWithFrames(FramesForSize(bytes, &FibexWithFrames));
}

}  // namespace ovra::bench
