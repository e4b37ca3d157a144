// The placement of a PDU instance in a FIBEX frame, by the frame's ID and the instance's index.

#include "OvraCommLib.h"
#include "support/DatabaseReset.h"
#include "support/FibexFixture.h"
#include "support/FibexFragments.h"
#include "support/FibexLoad.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace {

using namespace ovra::test;

class PduPlacement : public ::testing::Test {
protected:
    // The instance `index` of frame `frameId`: the result and the four bytes written.
    std::pair<int, std::string> Placement(const char* frameId, int index)
    {
        std::array<unsigned char, 5> out;
        out.fill(0xEE);
        const int result = OFr_Fibex_GetPDUinfo(frameId, index, out.data());
        char text[16];
        std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X", out[0], out[1], out[2], out[3], out[4]);
        return {result, text};
    }

    DatabaseReset reset_;
};

TEST_F(PduPlacement, ReportsTheInstanceOfTheFramesList)
{
    ASSERT_EQ(OFr_Fibex_Open(FixturePath("flexray_complete.xml").c_str()), 0);
    EXPECT_EQ(Placement("FR_ENGINE", 0), std::make_pair(0, std::string("00 00 7F 00 EE")));
    EXPECT_EQ(Placement("FR_GEARBOX", 0), std::make_pair(0, std::string("20 00 FF FF EE"))) << "no update bit";
}

TEST_F(PduPlacement, IndexMustNameAnInstanceOfTheList)
{
    // Three instances, the second skipped (its bit position is no byte boundary): the frame
    // counts three and lists two.
    FibexParts parts;
    parts.pdus = "<fx:PDU ID=\"P\"><ho:SHORT-NAME>P</ho:SHORT-NAME><fx:BYTE-LENGTH>1</fx:BYTE-LENGTH></fx:PDU>";
    const auto instance = [](const char* id, int bit) {
        return std::string("<fx:PDU-INSTANCE ID=\"") + id + "\"><fx:PDU-REF ID-REF=\"P\"/><fx:BIT-POSITION>" +
               std::to_string(bit) + "</fx:BIT-POSITION><fx:PDU-UPDATE-BIT-POSITION>" + std::to_string(bit + 7) +
               "</fx:PDU-UPDATE-BIT-POSITION></fx:PDU-INSTANCE>";
    };
    parts.frames = FrameXml("F", "Gappy", instance("I0", 0) + instance("I1", 12) + instance("I2", 32));
    FibexFixture files;
    ASSERT_EQ(OFr_Fibex_Open(files.WriteFibex(parts).c_str()), 0);

    EXPECT_EQ(Placement("F", 0), std::make_pair(0, std::string("00 00 07 00 EE")));
    EXPECT_EQ(Placement("F", 1), std::make_pair(0, std::string("20 00 27 00 EE"))) << "the list's second entry";
    EXPECT_EQ(Placement("F", 2).first, 5) << "below the count, beyond the list";
    EXPECT_EQ(Placement("F", 3).first, 5);
    EXPECT_EQ(Placement("F", -1).first, 5);
    EXPECT_EQ(Placement("Gappy", 0), std::make_pair(5, std::string("EE EE EE EE EE"))) << "a name is no ID";
}

TEST_F(PduPlacement, WithoutDatabaseIs9)
{
    EXPECT_EQ(Placement("FR_ENGINE", 0), std::make_pair(9, std::string("EE EE EE EE EE")));
}

}  // namespace
