// What encode writes, decode reads back through a header that names the frame, within one
// quantum of the conversion: per conversion, numbering and kind of database (AUTOSAR fields are
// unsigned, so only non-negative raw values).

#include "OvraCommLib.h"
#include "support/SignalDatabases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ovra::test;

// One conversion under test. form builds the signal, and a raw r decodes to offset + factor × r;
// for ratio, (10 + r) / 4 = 2.5 + 0.25 r.
struct Conversion {
    const char* name;
    ConversionPlan form;
    double factor;  // of the value per raw step, denominator applied
    double offset;
};

const Conversion kConversions[] = {
    {"none", NoConversion(), 1.0, 0.0},
    {"half", Linear(0.5f, 0.0f), 0.5, 0.0},
    {"whole", Linear(2.0f, 1.0f), 2.0, 1.0},
    {"tenth", Linear(0.1f, -40.0f), 0.1, -40.0},
    {"identical", Category("IDENTICAL", true), 1.0, 0.0},
    {"texttable", Category("TEXTTABLE"), 1.0, 0.0},
    {"ratio", Linear(1.0f, 10.0f, 4.0f), 0.25, 2.5},
};

struct Numbering {
    const char* name;
    bool msbFirst;
    uint32_t position;  // a 12-bit field over two bytes at an odd bit
};

const Numbering kNumberings[] = {{"Intel", false, 3}, {"Motorola", true, 13}};

// With 12 bits, raw values run from 0 to 4095, so the list covers both ends and two values
// between.
constexpr uint32_t kLength = 12;
const uint32_t kRawValues[] = {0, 1, 1000, 4095};

std::string SignalName(const Conversion& conversion, const Numbering& numbering)
{
    return std::string(conversion.name) + "_" + numbering.name;
}

// One frame at slot 4 holds a signal for each pairing of the 7 conversions with the 2 numberings,
// 14 signals in all.
std::vector<FramePlan> RoundTripNetwork()
{
    std::vector<SignalPlan> signals;
    for (const Conversion& conversion : kConversions) {
        for (const Numbering& numbering : kNumberings) {
            SignalPlan signal = Signal(SignalName(conversion, numbering), kLength,
                                       numbering.position)
                                    .Converted(conversion.form);
            signals.push_back(numbering.msbFirst ? signal.MsbFirst() : signal);
        }
    }
    return {Frame("Trip", 4, {signals})};
}

class SignalRoundTrip : public ::testing::TestWithParam<DatabaseKind> {
protected:
    void TearDown() override { CloseDatabases(); }
    FibexFixture files_;
};

TEST_P(SignalRoundTrip, DecodeGivesBackWhatEncodeWrote)
{
    const DatabaseKind& kind = GetParam();
    CloseDatabases();
    ASSERT_EQ(kind.open(files_, RoundTripNetwork()), 0);
    // Slot 4 names Trip, and 4 words cover the 8-byte payload that encode writes into.
    const tFrRxHeader header = ReceivedHeader(4, 9, 4);
    for (const Conversion& conversion : kConversions) {
        for (const Numbering& numbering : kNumberings) {
            const std::string name = SignalName(conversion, numbering);
            for (const uint32_t raw : kRawValues) {
                // The value is computed in double and rounded once to float; tenth with raw 1000
                // gives −40 + 100 = 60.
                const float value =
                    static_cast<float>(conversion.offset + conversion.factor * raw);
                SCOPED_TRACE(testing::Message() << name << " value " << value);
                uint8_t payload[8] = {};
                ASSERT_EQ(kind.encode(name.c_str(), value, payload, sizeof payload), 0);
                float decoded = 0.0f;
                ASSERT_EQ(kind.decode(&header, payload, name.c_str(), &decoded), 0);
                // One factor of slack lets a value whose float lands on a neighbouring raw step
                // still pass; for none the bound is 1.
                EXPECT_LE(std::fabs(static_cast<double>(decoded) - value), conversion.factor);
            }
        }
    }
}

// Each instance is named after its parameter, so a failure shows which kind of database ran.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, SignalRoundTrip,
    ::testing::Values(kFibexKind, kAutoSarKind),
    [](const ::testing::TestParamInfo<DatabaseKind>& info) { return std::string(info.param.name); });

}  // namespace
