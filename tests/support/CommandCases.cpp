/*
 * Builds the table that the command tests walk through: each case pairs a call on an OvraCommLib
 * with the frames, type and payload, it must send, written with the CommandBytes helpers. The
 * records the calls read are function-local statics, so the capture-free lambdas can reach them
 * and they stay alive as long as the table is used. Records count up from a different start byte
 * each, so a swapped or shifted field shows in the payload. The CAN configuration blocks are
 * spelled out by hand so each field of the sample config can be traced to its place on the wire.
 */
#include "support/CommandCases.h"

#include "support/CommandBytes.h"

namespace ovra::test {
namespace {

// Each field gets a value whose bytes identify it, so the expected blocks show where each one
// lands; the reserved fields are filled only to prove that they are left out.
tCanConfigParam SampleCanConfig()
{
    tCanConfigParam config{};
    config.configA0 = 0x11111111;
    config.configA1 = 0x22222222;
    config.configA2 = 0x33333333;
    config.configA3 = 0x44444444;
    config.reserved16 = 0x99999999;  // not sent
    config.configB0Word0 = 0x04030201;
    config.configB0Word1 = 0x08070605;
    config.configB0Half = 0x0A09;
    config.configB0Byte0 = 0x0B;
    config.configB0Byte1 = 0x0C;
    config.configB0Byte2 = 0x0D;
    config.configB0Byte3 = 0x0E;
    config.reserved34 = 0x9999;  // not sent
    config.configB1Word0 = 0x14131211;
    config.configB1Word1 = 0x18171615;
    config.configB1Half = 0x1A19;
    config.configB1Byte0 = 0x1B;
    config.configB1Byte1 = 0x1C;
    config.configB1Byte2 = 0x1D;
    config.configB1Byte3 = 0x1E;
    config.configB1Byte4 = 0x1F;
    config.configC1 = 0x77;
    return config;
}

// Block A: configA0 to configA3 as little-endian words, then a byte 64 that comes from no config
// field, then zeros up to 48 bytes, the size of blockA; reserved16 does not appear.
const Bytes kCanBlockA = Join({Le(0x11111111, 4), Le(0x22222222, 4), Le(0x33333333, 4), Le(0x44444444, 4),
                               {64}, Bytes(31, 0)});
// Block B: configB0's words, half and bytes give 01 to 0E, two zero bytes stand where reserved34
// would be, configB1 gives 11 to 1F, and one zero pads it to 32 bytes.
const Bytes kCanBlockB = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0, 0,
                          0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0};
// Block C: a zero byte, configC1 (0x77), then zeros up to 44 bytes, the size of blockC.
const Bytes kCanBlockC = Join({{0x00, 0x77}, Bytes(42, 0)});
// The word that type 0x8B carries before a cluster or CAN configuration.
const Bytes kPrelude = Le(0xA0000000, 4);

}  // namespace

std::vector<CommandCase> CommandCases()
{
    // The prelude's head {1, 1, 0, 0} follows from this record: the FlexRay bus value that FrEntry
    // also uses, then the record's first byte as channel.
    static const Bytes cluster = Counting(40, 1);  // byte 0, the node, is 1
    static const Bytes node = Counting(52, 2);
    static const Bytes controller = Counting(6, 3);
    static const Bytes slot = Counting(14, 4);
    static const Bytes fifo = Counting(46, 5);
    static const Bytes keySlot = Counting(9, 0);
    static const Bytes blockA = Counting(48, 0x40);
    static const Bytes blockB = Counting(32, 0x80);
    static const Bytes blockC = Counting(44, 0xC0);
    // Static for the same reason as the records: the lambdas capture nothing.
    static const tCanConfigParam config = SampleCanConfig();

    return {
        // FlexRay configuration: records go out unchanged
        {"cluster: prelude word on the node's channel, then the record",
         [](OvraCommLib& d) { return d.Fr_Set_Cluster_Parameter(cluster.data()); },
         {{0x8B, Join({{1, 1, 0, 0}, kPrelude})}, {0x60, cluster}}},
        {"node", [](OvraCommLib& d) { return d.Fr_Set_Node_Parameter(node.data()); }, {{0x62, node}}},
        {"controller", [](OvraCommLib& d) { return d.Fr_Set_CC_Parameter(controller.data()); }, {{0x64, controller}}},
        {"slot",
         [](OvraCommLib& d) {
             // A fresh writable copy on each run leaves the static record intact as the expected
             // payload.
             Bytes record = slot;
             return d.Fr_Set_Slot_Parameter(record.data());
         },
         {{0x66, slot}}},
        {"FIFO twice, selector 0 then 1",
         [](OvraCommLib& d) {
             // One call must send two frames that differ only in byte 2, set to 0 and then to 1;
             // the rest is the record as given.
             Bytes record = fifo;
             return d.Fr_Set_Fifo_Parameter(record.data());
         },
         {{0x69, WithByte(fifo, 2, 0)}, {0x69, WithByte(fifo, 2, 1)}}},
        {"key slot", [](OvraCommLib& d) { return d.Fr_SetFrPhyNodeKeySlot(keySlot.data()); }, {{0xD3, keySlot}}},
        // FlexRay node state: the node alone
        {"configure", [](OvraCommLib& d) { return d.Fr_Configure_Node(1); }, {{0x6B, {1}}}},
        {"wake-up", [](OvraCommLib& d) { return d.Fr_SendWakeUp(2); }, {{0x78, {2}}}},
        {"start", [](OvraCommLib& d) { return d.Fr_Start_Node(3); }, {{0x6C, {3}}}},
        {"upload on", [](OvraCommLib& d) { return d.Fr_StartFrRxUpload(4); }, {{0x71, {4}}}},
        {"upload off", [](OvraCommLib& d) { return d.Fr_StopFrRxUpload(5); }, {{0x72, {5}}}},
        {"stop: upload off first", [](OvraCommLib& d) { return d.Fr_Stop(6); }, {{0x72, {6}}, {0x6E, {6}}}},
        {"node state",
         [](OvraCommLib& d) {
             // Only the request is checked; the outputs are left unread.
             uint8_t poc, info;
             return d.Fr_GetFrNodeState(7, &poc, &info);
         },
         {{0x74, {7}}}},
        {"protocol status",
         [](OvraCommLib& d) {
             uint8_t psr[8];
             return d.Fr_GetFrPSRState(8, psr);
         },
         {{0x74, {8}}}},
        {"network-management vector",
         [](OvraCommLib& d) {
             uint8_t length, vector[15];
             return d.Fr_GetFrNWVector(9, &length, vector);
         },
         {{0x79, {9}}}},
        // transmit
        {"FlexRay frame of 4 words: 12 bytes",
         [](OvraCommLib& d) {
             // Four words are eight data bytes after the head {1, 5, 4, 0}, twelve bytes in all.
             const Bytes data = Counting(8, 0xD0);
             return d.Fr_Transmit(1, 5, data.data(), 4);
         },
         {{0x6F, Join({{1, 5, 4, 0}, Counting(8, 0xD0)})}}},
        {"FlexRay frame of 0 words", [](OvraCommLib& d) { return d.Fr_Transmit(2, 6, nullptr, 0); },
         {{0x6F, {2, 6, 0, 0}}}},
        {"replay", [](OvraCommLib& d) { return d.Fr_ReplaySend(0x11, 0x22, "xyz", 3); },
         {{0x70, {0x11, 0x22, 'x', 'y', 'z'}}}},
        {"multi-frame block: head, entries and their words",
         [](OvraCommLib& d) {
             const Bytes data = Counting(5, 0xE0);
             // Four bytes make FrEntry(2, 3, 2) followed by all four; the next fill's three bytes
             // round down to one word, so only two bytes follow FrEntry(2, 4, 1).
             d.Fr_FillData_beforeTransmit_MultiFrame(0, 3, data.data(), 4);
             d.Fr_FillData_beforeTransmit_MultiFrame(1, 4, data.data(), 3);  // odd: 1 word
             uint8_t answer = 0;
             // BlockHead(2, 0) counts the two filled entries with sequence 0, and both entries
             // carry node 2.
             return d.Fr_Transmit_MultiFrame(2, 2, &answer, 1);
         },
         {{0x91, Join({BlockHead(2, 0), FrEntry(2, 3, 2), Counting(4, 0xE0), FrEntry(2, 4, 1), Counting(2, 0xE0)})}}},
        {"CAN frame: kind 1 and bit 23 make the flags word 0x40800000",
         [](OvraCommLib& d) {
             // The CAN entry is 20 zero bytes, bus 2 and the connection's channel, the flags word,
             // the identifier, the length byte, seven zeros, then the data. Kind 1 gives
             // 0x40000000 and flagBit23 adds 0x00800000.
             tCanTxHeader header{};
             header.identifier = 0x123;
             header.kind = 1;
             header.flagBit23 = 1;
             header.dataLength = 3;
             const uint8_t data[] = {0xC1, 0xC2, 0xC3};
             return d.CAN_Transmit(&header, data);
         },
         {{0x91, Join({BlockHead(1, 0), Bytes(20, 0), {2, kCaseCanChannel, 0, 0}, Le(0x40800000, 4), Le(0x123, 4),
                       {3}, Bytes(7, 0), {0xC1, 0xC2, 0xC3}})}}},
        {"CAN flags: bits 20 and 21, kind 3",
         [](OvraCommLib& d) {
             // Kind 3 gives 0xC0000000 and flagBits 20 and 21 add 0x00300000; flagBit21 = 5 still
             // sets one bit. With no data the entry ends with the identifier word, length 0 and
             // seven zeros, twelve zero bytes.
             tCanTxHeader header{};
             header.kind = 3;
             header.flagBit20 = 1;
             header.flagBit21 = 5;
             return d.CAN_Transmit(&header, nullptr);
         },
         {{0x91, Join({BlockHead(1, 0), Bytes(20, 0), {2, kCaseCanChannel, 0, 0}, Le(0xC0300000, 4), Bytes(12, 0)})}}},
        // device-wide settings
        {"time offset -2 s", [](OvraCommLib& d) { return d.SetTimeOffset(-2); },
         {{0xD2, {0x00, 0x6C, 0xCA, 0x88, 0xFF, 0xFF, 0xFF, 0xFF}}}},
        {"byte parameter", [](OvraCommLib& d) { return d.SetDevByteParam(0x42); }, {{0xC5, {0x42}}}},
        {"text abc", [](OvraCommLib& d) { return d.SetDevString("abc"); },
         {{0xC2, Join({{0x61, 0x62, 0x63, 0x00}, Bytes(28, 0)})}}},
        {"text as Latin-1, one ? per character outside it",
         [](OvraCommLib& d) { return d.SetDevString("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"); },
         {{0xC2, Join({{0xE9, '?', '?', 'z', 0x00}, Bytes(27, 0)})}}},
        {"text of 31 characters", [](OvraCommLib& d) { return d.SetDevString(std::string(31, 'q').c_str()); },
         {{0xC2, Join({Bytes(31, 'q'), {0}})}}},
        {"address 192.168.1.10", [](OvraCommLib& d) { return d.SetDevIp("192.168.1.10"); },
         {{0xC3, {0x0A, 0x01, 0xA8, 0xC0}}}},
        {"address 0.0.0.0", [](OvraCommLib& d) { return d.SetDevIp("0.0.0.0"); }, {{0xC3, {0, 0, 0, 0}}}},
        {"reset: handed over, not awaited", [](OvraCommLib& d) { return d.ResetCPU(); }, {{0x16, {}}}, 3, 0},
        // channel commands
        {"channel word 0x8B", [](OvraCommLib& d) { return d.SendChannelWord(1, 2, 0x11223344); },
         {{0x8B, {1, 2, 0, 0, 0x44, 0x33, 0x22, 0x11}}}},
        {"write channel word", [](OvraCommLib& d) { return d.WriteChannelWord(2, 3, 0x11223344); },
         {{0x95, {2, 3, 0x44, 0x33, 0x22, 0x11}}}},
        {"read channel word",
         [](OvraCommLib& d) {
             // The word is left unread; only the 0x96 request with node and channel is checked.
             uint32_t word;
             return d.ReadChannelWord(1, 4, &word);
         },
         {{0x96, {1, 4}}}},
        {"node receive time-out", [](OvraCommLib& d) { return d.SetNodeRxTimeout(1, 5, 1000); },
         {{0x99, {1, 5, 0xE8, 0x03, 0, 0}}}},
        {"CAN receive time-out on the connection's channel", [](OvraCommLib& d) { return d.CAN_SetNodeRxTimeout(500); },
         {{0x99, {2, kCaseCanChannel, 0xF4, 0x01, 0, 0}}}},
        {"CAN start", [](OvraCommLib& d) { return d.CAN_Start(2); }, {{0x8E, {2, kCaseCanChannel}}}},
        {"CAN stop", [](OvraCommLib& d) { return d.CAN_Stop(7); }, {{0x8F, {7, kCaseCanChannel}}}},
        {"configuration block A", [](OvraCommLib& d) { return d.SetChannelConfigA(2, 9, blockA.data()); },
         {{0x82, Join({{2, 9, 0, 0}, blockA})}}},
        {"configuration block B", [](OvraCommLib& d) { return d.SetChannelConfigB(2, 9, blockB.data()); },
         {{0x84, Join({{2, 9, 0, 0}, blockB})}}},
        {"configuration block C", [](OvraCommLib& d) { return d.SetChannelConfigC(2, 9, blockC.data()); },
         {{0x89, Join({{2, 9}, blockC})}}},
        {"work mode 1, flag 1: bits 1 and 29", [](OvraCommLib& d) { return d.Fr_Set_WorkMode(1, 2, 1, 1); },
         {{0x95, {1, 2, 0x02, 0x00, 0x00, 0x20}}}},
        {"work mode 2, flag 0: nothing set", [](OvraCommLib& d) { return d.Fr_Set_WorkMode(1, 2, 2, 0); },
         {{0x95, {1, 2, 0, 0, 0, 0}}}},
        {"write value: read, then write", [](OvraCommLib& d) { return d.WriteValue(1, 2, 1, 1); },
         {{0x96, {1, 2}}, {0x95, {1, 2, 0x00, 0x00, 0x00, 0x40}}}},
        {"read value",
         [](OvraCommLib& d) {
             // The selector 0 does not appear in the request, which is the same 0x96 read that
             // ReadChannelWord sends.
             uint32_t value;
             return d.ReadValue(1, 2, 0, &value);
         },
         {{0x96, {1, 2}}}},
        {"CAN configuration: prelude, then blocks A, B and C on the connection's channel",
         [](OvraCommLib& d) { return d.CAN_Configure(&config); },
         {{0x8B, Join({{2, kCaseCanChannel, 0, 0}, kPrelude})},
          {0x82, Join({{2, kCaseCanChannel, 0, 0}, kCanBlockA})},
          {0x84, Join({{2, kCaseCanChannel, 0, 0}, kCanBlockB})},
          {0x89, Join({{2, kCaseCanChannel}, kCanBlockC})}},
         10,
         13},
    };
}

}  // namespace ovra::test
