// Decoding and encoding signals by name in both kinds of database: one network, opened as a
// FIBEX file or filled into an AUTOSAR database, and tables of cases (rows both kinds share,
// then each kind's own). A failure leaves *value and the whole payload buffer as they were.

#include "OvraCommLib.h"
#include "dbapi/DatabaseState.h"
#include "support/SignalDatabases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace ovra::test;

// NaN and the infinities are fed to Half, Plain, Placeholder, Flag_UB and F32, and every such row
// expects 16 with the buffer unchanged.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// An all-0xFF U64 payload holds 2^64 − 1, which has no exact float and rounds up to this value.
constexpr float k2Pow64 = 18446744073709551616.0f;

// Every signal sits in its own payload in the tables, so placements may overlap.
std::vector<FramePlan> CodecNetwork()
{
    // Each entry is Signal(name, bit length, bit position) plus options. The rows bear this out:
    // Second at 8, 8 reads byte 1, and Moto takes 16 bits from bit 7. Flag and Late get an
    // update-bit signal, which the rows name Flag_UB and Late_UB, at the bit given. Real_UB is an
    // ordinary signal whose name merely ends the same way.
    const std::vector<SignalPlan> main = {
        Signal("Half", 8, 0).Converted(Linear(0.5f, 0.0f)),
        Signal("Whole", 8, 0).Converted(Linear(2.0f, 1.0f)),
        Signal("Temp", 8, 0).Converted(Linear(1.0f, -40.0f)),
        Signal("Same", 8, 0).Converted(Category("IDENTICAL", true)),
        Signal("Table", 8, 0).Converted(Category("TEXTTABLE")),
        Signal("NoScale", 8, 0).Converted(Category("LINEAR")),
        Signal("Other", 8, 0).Converted(Category("RAT_FUNC")),
        Signal("Placeholder", 8, 0).Converted(Category("")),
        Signal("Plain", 8, 0),
        Signal("Signed", 8, 0).Signed(),
        Signal("Moto", 16, 7).MsbFirst(),
        Signal("MotoEdge", 8, 0).MsbFirst(),
        Signal("Second", 8, 8),
        Signal("Nine", 9, 8),
        Signal("Flag", 4, 0).UpdateBitAt(7),
        Signal("Late", 4, 0).UpdateBitAt(20),
        Signal("Empty", 0, 0),
        Signal("Wide", 65, 0),
        Signal("Ratio", 8, 0).Converted(Linear(1.0f, 10.0f, 4.0f)),
        Signal("Zero", 8, 0).Converted(Linear(0.0f, 5.0f)),
        Signal("Real_UB", 8, 0).Converted(Linear(0.5f, 0.0f)),
        Signal("U64", 64, 0),
        Signal("F32", 32, 0).BaseDataType("A_FLOAT32"),
        Signal("F32Linear", 32, 0).BaseDataType("A_FLOAT32").Converted(Linear(2.0f, 1.0f)),
        Signal("F64", 64, 0).BaseDataType("A_FLOAT64"),
        Signal("Moved", 8, 0),
        Signal("Ghost", 8, 0).Undeclared(),
    };
    // The second argument is the slot a received header names: the rows use slot 1 for Main, 2 for
    // Other and 3 for Unsent. Moved sits at bit 0 in Main and at bit 8 in Other, so the two kinds
    // can differ in which placement they use.
    return {Frame("Main", 1, {main}),
            Frame("Other", 2, {{Signal("Moved", 8, 8), Signal("OtherOnly", 8, 0)}}),
            Frame("Unsent", 3, {{Signal("Orphan", 8, 0)}}).NotCarried()};
}

// One decode case: the named signal is read from payload through a header built from slot and
// words. code is the expected return, and value is compared only when code is 0.
struct DecodeRow {
    const char* signal;
    std::vector<uint8_t> payload;
    uint8_t words;  // the header's payload length
    uint16_t slot;
    float value;
    uint8_t code;
};

// One encode case: value is written into a copy of before. after is the whole expected payload
// when code is 0; on any other code the buffer must still equal before.
struct EncodeRow {
    const char* signal;
    float value;
    std::vector<uint8_t> before;  // the payload; its size is the length passed
    std::vector<uint8_t> after;   // on success
    uint8_t code;
};

// Joins the shared rows with one kind's own rows. The left side is taken by value, so the shared
// table itself stays unchanged.
std::vector<DecodeRow> operator+(std::vector<DecodeRow> rows, const std::vector<DecodeRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

std::vector<EncodeRow> operator+(std::vector<EncodeRow> rows, const std::vector<EncodeRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// A word is two bytes. Late_UB's bit 20 needs byte 2, so 2 words (4 bytes) decode and 1 word (2
// bytes) gives 15. U64 likewise needs 4 words for its 8 bytes, and Second fails with 0 words.
// Worked values: Half gives 3 × 0.5 = 1.5, Whole 3 × 2 + 1 = 7, Temp 0 − 40 = −40. Slots 9 and
// 2000 name no frame and give 17.
const std::vector<DecodeRow> kCommonDecodeRows = {
    {"Half", {3}, 1, 1, 1.5f, 0},
    {"Whole", {3}, 1, 1, 7.0f, 0},
    {"Temp", {0}, 1, 1, -40.0f, 0},
    {"Same", {200}, 1, 1, 200.0f, 0},
    {"Table", {7}, 1, 1, 7.0f, 0},
    {"Other", {7}, 1, 1, 7.0f, 0},
    {"Placeholder", {7}, 1, 1, 7.0f, 0},
    {"Plain", {0xFE}, 1, 1, 254.0f, 0},
    {"Moto", {0x12, 0x34}, 1, 1, 4660.0f, 0},
    {"Second", {0, 9}, 1, 1, 9.0f, 0},
    {"Ratio", {2}, 1, 1, 3.0f, 0},  // (10 + 2) / 4
    {"Zero", {3}, 1, 1, 5.0f, 0},
    {"Flag_UB", {0x80}, 1, 1, 1.0f, 0},
    {"Flag_UB", {0x7F}, 1, 1, 0.0f, 0},
    {"Late_UB", {0, 0, 0x10, 0}, 2, 1, 1.0f, 0},
    {"Real_UB", {4}, 1, 1, 2.0f, 0},  // a real signal: its whole field
    {"U64", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 4, 1, k2Pow64, 0},
    {"OtherOnly", {6}, 1, 2, 6.0f, 0},
    // The received payload bounds every field, update bits included.
    {"Second", {0, 9}, 0, 1, 0.0f, 15},
    {"Late_UB", {0, 0, 0x10, 0}, 1, 1, 0.0f, 15},
    {"U64", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 3, 1, 0.0f, 15},
    {"Empty", {0}, 1, 1, 0.0f, 16},
    {"Wide", {0}, 1, 1, 0.0f, 16},
    {"OtherOnly", {6}, 1, 1, 0.0f, 16},
    {"Nobody", {6}, 1, 1, 0.0f, 16},
    {"", {6}, 1, 1, 0.0f, 16},  // the nameless record a dangling placement leaves
    {"Half", {3}, 1, 9, 0.0f, 17},
    {"Half", {3}, 1, 2000, 0.0f, 17},
};

// Linear encoding rounds halves away from zero: Half 1.25 → 2.5 → 3, and −1.25 → −3 → 0xFD. Table,
// Placeholder and Plain truncate instead: 3.9 → 3, and −1.5 → −1 → 0xFF. An update bit takes the
// low bit of the truncated value, so 3.7 and −1 set it while 2.0 and 0.9 clear it. Nine needs 17
// bits and MotoEdge runs past its single byte, so both give 15. Wide's 65 bits are refused even
// with 9 bytes. Zero refuses even 5, the value it decodes to.
const std::vector<EncodeRow> kCommonEncodeRows = {
    {"Half", 1.5f, {0}, {3}, 0},
    {"Half", 1.25f, {0}, {3}, 0},
    {"Half", -1.25f, {0}, {0xFD}, 0},
    {"Whole", 7.0f, {0}, {3}, 0},
    {"Temp", -40.0f, {0xFF}, {0}, 0},
    {"Same", 200.0f, {0}, {200}, 0},
    {"Table", 3.9f, {0}, {3}, 0},
    {"Plain", -1.5f, {0}, {0xFF}, 0},
    {"Placeholder", 3.9f, {0}, {3}, 0},
    {"Ratio", 3.0f, {0}, {2}, 0},
    {"Second", 7.0f, {0xAA, 0xAA}, {0xAA, 7}, 0},
    {"Moto", 4660.0f, {0, 0}, {0x12, 0x34}, 0},  // 16 bits from bit 7 fit two bytes
    {"Moved", 5.0f, {0, 0}, {0, 5}, 0},          // the record's placement: its last one
    {"Real_UB", 2.0f, {0}, {4}, 0},
    {"Flag_UB", 1.0f, {0}, {0x80}, 0},
    {"Flag_UB", 3.7f, {0}, {0x80}, 0},
    {"Flag_UB", -1.0f, {0}, {0x80}, 0},
    {"Flag_UB", 0.0f, {0xFF}, {0x7F}, 0},
    {"Flag_UB", 0.9f, {0xFF}, {0x7F}, 0},
    {"Flag_UB", 2.0f, {0xFF}, {0x7F}, 0},
    {"Late_UB", 1.0f, {0, 0, 0}, {0, 0, 0x10}, 0},
    {"Nobody", 1.0f, {0}, {}, 14},
    {"", 1.0f, {0}, {}, 14},
    {"Nine", 1.0f, {0, 0}, {}, 15},
    {"MotoEdge", 1.0f, {0}, {}, 15},
    {"Late_UB", 1.0f, {0, 0}, {}, 15},
    {"Empty", 1.0f, {0}, {}, 16},
    {"Wide", 1.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 16},
    {"Half", kNaN, {0}, {}, 16},
    {"Half", kInfinity, {0}, {}, 16},
    {"Half", 1e30f, {0}, {}, 16},
    {"Plain", -kInfinity, {0}, {}, 16},
    {"Plain", 1e19f, {0}, {}, 16},
    {"Placeholder", kNaN, {0}, {}, 16},
    {"Flag_UB", kNaN, {0}, {}, 16},
    {"Zero", 5.0f, {0}, {}, 16},
    {"Zero", 6.0f, {0}, {}, 16},
};

// Each test opens one kind of database from CodecNetwork and runs a row table through it; files_
// is handed to every open.
class SignalCoding : public ::testing::Test {
protected:
    // Closes whatever database the test opened, so the next test starts with none.
    void TearDown() override { CloseDatabases(); }

    void Open(const DatabaseKind& kind)
    {
        // Closing first means the open starts from no database of either kind, whatever ran
        // before.
        CloseDatabases();
        ASSERT_EQ(kind.open(files_, CodecNetwork()), 0);
    }

    static void Decode(const DatabaseKind& kind, const std::vector<DecodeRow>& rows)
    {
        for (const DecodeRow& row : rows) {
            SCOPED_TRACE(testing::Message() << kind.name << " decode " << row.signal << " slot "
                                            << row.slot << " words " << int(row.words));
            // Only slot and length in words vary between rows; the 5 is the same for all of them.
            const tFrRxHeader header = ReceivedHeader(row.slot, 5, row.words);
            // No row expects 12345 on success, so finding it unchanged after a failure proves the
            // decoder left value alone.
            float value = 12345.0f;
            EXPECT_EQ(kind.decode(&header, row.payload.data(), row.signal, &value), row.code);
            EXPECT_EQ(value, row.code == 0 ? row.value : 12345.0f);
        }
    }

    static void Encode(const DatabaseKind& kind, const std::vector<EncodeRow>& rows)
    {
        // Four bytes placed beyond the length that is passed. They must come back unchanged in
        // every row, so any write past the given length fails the row.
        const std::vector<uint8_t> guard = {0xEE, 0xEE, 0xEE, 0xEE};
        for (const EncodeRow& row : rows) {
            SCOPED_TRACE(testing::Message() << kind.name << " encode " << row.signal << " "
                                            << row.value);
            std::vector<uint8_t> buffer = row.before;
            buffer.insert(buffer.end(), guard.begin(), guard.end());
            // The failing rows leave after empty, so their expected payload is before.
            std::vector<uint8_t> expected = row.code == 0 ? row.after : row.before;
            expected.insert(expected.end(), guard.begin(), guard.end());
            EXPECT_EQ(kind.encode(row.signal, row.value, buffer.data(),
                                  static_cast<unsigned char>(row.before.size())),
                      row.code);
            EXPECT_EQ(buffer, expected);
        }
    }

    FibexFixture files_;
};

// FIBEX reads Signed 0xFE as −2 and refuses NoScale. Moved is decoded at each frame's own
// placement. F32Linear gives 1.5 × 2 + 1 = 4. Orphan decodes even though its frame is not carried.
TEST_F(SignalCoding, FibexDecode)
{
    Open(kFibexKind);
    Decode(kFibexKind, kCommonDecodeRows +
                       std::vector<DecodeRow>{
                           {"Signed", {0xFE}, 1, 1, -2.0f, 0},
                           {"NoScale", {7}, 1, 1, 0.0f, 16},
                           // Decoded where the frame's own instance places it.
                           {"Moved", {5, 9}, 1, 1, 5.0f, 0},
                           {"Moved", {5, 9}, 1, 2, 9.0f, 0},
                           {"F32", {0x00, 0x00, 0xC0, 0x3F}, 2, 1, 1.5f, 0},
                           {"F32Linear", {0x00, 0x00, 0xC0, 0x3F}, 2, 1, 4.0f, 0},
                           {"F64", {0, 0, 0, 0, 0, 0, 0x04, 0x40}, 4, 1, 2.5f, 0},
                           {"Orphan", {6}, 1, 3, 6.0f, 0},
                       });
}

// AUTOSAR reads Signed 0xFE as 254 and NoScale unscaled as 7. Moved through slot 1 still yields
// byte 1, the 9, because the record keeps a single placement.
TEST_F(SignalCoding, AutoSarDecode)
{
    Open(kAutoSarKind);
    Decode(kAutoSarKind, kCommonDecodeRows + std::vector<DecodeRow>{
                                             {"Signed", {0xFE}, 1, 1, 254.0f, 0},
                                             {"NoScale", {7}, 1, 1, 7.0f, 0},
                                             {"Moved", {5, 9}, 1, 1, 9.0f, 0},
                                             // Dropped with its PDU, which no frame maps.
                                             {"Orphan", {6}, 1, 3, 0.0f, 16},
                                         });
}

// FIBEX refuses NoScale and truncates Other (3.9 → 3). U64 −1 fills only the low four bytes.
// F32Linear 4.0 stores (4 − 1) / 2 = 1.5 as a float. Infinity into F32 is refused, and so is
// Orphan, although FIBEX decodes it.
TEST_F(SignalCoding, FibexEncode)
{
    Open(kFibexKind);
    Encode(kFibexKind, kCommonEncodeRows +
                       std::vector<EncodeRow>{
                           {"NoScale", 3.9f, {0}, {}, 16},
                           {"Other", 3.9f, {0}, {3}, 0},
                           {"U64", -1.0f, {0, 0, 0, 0, 0, 0, 0, 0},
                            {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 0},
                           {"F32", 1.5f, {0, 0, 0, 0}, {0x00, 0x00, 0xC0, 0x3F}, 0},
                           {"F32Linear", 4.0f, {0, 0, 0, 0}, {0x00, 0x00, 0xC0, 0x3F}, 0},
                           {"F64", 2.5f, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0x04, 0x40}, 0},
                           {"F32", kInfinity, {0, 0, 0, 0}, {}, 16},
                           {"Orphan", 1.0f, {0}, {}, 16},
                       });
}

// Here NoScale writes 3 and Other is refused, the reverse of FIBEX. U64 −1 fills all eight bytes.
// Orphan gives 14, as a name with no signal does, while Ghost gives 16.
TEST_F(SignalCoding, AutoSarEncode)
{
    Open(kAutoSarKind);
    Encode(kAutoSarKind, kCommonEncodeRows +
                         std::vector<EncodeRow>{
                             {"NoScale", 3.9f, {0}, {3}, 0},
                             {"Other", 3.9f, {0}, {}, 16},
                             {"U64", -1.0f, {0, 0, 0, 0, 0, 0, 0, 0},
                              {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
                             {"Ghost", 1.0f, {0}, {}, 16},
                             {"Orphan", 1.0f, {0}, {}, 14},
                         });
}

// Records a test changes after the load: null entries in the frame's and PDU's lists and a
// null update-bit pointer are passed over; a signal without frame is not encoded; a schedule
// entry naming no frame of the database decodes nothing.
TEST_F(SignalCoding, AutoSarRecordsChangedAfterTheLoad)
{
    Open(kAutoSarKind);
    // The loaded AUTOSAR records are edited in place through the global; ReindexAutoSarDatabase
    // afterwards lets lookups see the edits.
    auto& db = *ovra::dbapi::g_autosarDb->database;
    auto& main = db.frames.at("Main");
    // A null entry now comes first in both lists, so decoding Half meets a null PDU and a null
    // signal before its own.
    main.pdus.front()->signals.prepend(nullptr);
    main.pdus.prepend(nullptr);
    db.signals.at("Late").updateBitSignal = nullptr;
    db.signals.at("Plain").frameName.clear();
    // Slot 7, cycle 0 now names a frame the frames map does not hold.
    db.frameNameBySlotCycle.Set(7, 0, "Vanished");
    ReindexAutoSarDatabase();

    const uint8_t payload[] = {3, 0, 0x10, 0};
    // Slot 1 with 2 words gives 4 bytes, enough to reach Late_UB's 0x10 in byte 2.
    const tFrRxHeader header = ReceivedHeader(1, 0, 2);
    float value = 0.0f;
    EXPECT_EQ(OFr_AutoSar_decodeSignal(&header, payload, "Half", &value), 0);
    EXPECT_EQ(value, 1.5f);
    // The update-bit signal is in the PDU's list itself.
    EXPECT_EQ(OFr_AutoSar_decodeSignal(&header, payload, "Late_UB", &value), 0);
    EXPECT_EQ(value, 1.0f);

    // The 0x55 shows that the refused encode wrote nothing.
    uint8_t out[1] = {0x55};
    EXPECT_EQ(OFr_AutoSar_encodeSignal("Plain", 1.0f, out, sizeof out), 16);
    EXPECT_EQ(out[0], 0x55);

    const tFrRxHeader vanished = ReceivedHeader(7, 0, 1);
    EXPECT_EQ(OFr_AutoSar_decodeSignal(&vanished, payload, "Half", &value), 17);
}

}  // namespace
