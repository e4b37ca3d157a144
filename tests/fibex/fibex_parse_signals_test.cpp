// Signals by ID and by name, and the records a signal element is skipped for.

#include "support/FibexLoad.h"

#include <gtest/gtest.h>

namespace {

using namespace ovra::test;

std::string SignalXml(const std::string& id, const std::string& inner)
{
    return "<fx:SIGNAL ID=\"" + id + "\">" + inner + "</fx:SIGNAL>";
}

TEST(FibexParseSignals, SignalsAreStoredByIdAndByName)
{
    FibexParts parts;
    parts.signals =
        SignalXml("S1",
                  "<ho:SHORT-NAME> Speed </ho:SHORT-NAME><ho:DESC>Vehicle speed</ho:DESC>"
                  "<fx:DEFAULT-VALUE>0.1</fx:DEFAULT-VALUE><fx:CODING-REF ID-REF=\"C1\"/>") +
        SignalXml("S_NO_NAME", "<fx:CODING-REF ID-REF=\"C1\"/>") +
        SignalXml("S_NO_CODING", "<ho:SHORT-NAME>Lost</ho:SHORT-NAME>") +
        SignalXml("S_NESTED_CODING",
                  "<ho:SHORT-NAME>Nested</ho:SHORT-NAME><x><fx:CODING-REF ID-REF=\"C1\"/></x>") +
        SignalXml("S2", "<ho:SHORT-NAME>Speed</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"C_GONE\"/>") +
        SignalXml("S3", "<ho:SHORT-NAME>First</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"C1\"/>") +
        SignalXml("S3", "<ho:SHORT-NAME>Second</ho:SHORT-NAME><fx:CODING-REF ID-REF=\"C1\"/>");
    const LoadedFibex loaded = LoadFibex(parts);
    ASSERT_EQ(loaded.code, 0u);
    auto& db = loaded.db();

    ASSERT_EQ(db.signals.size(), 3u);  // S1, S2, S3: the others are skipped
    const auto& s1 = db.signals.at("S1");
    EXPECT_EQ(s1.name, "Speed");
    EXPECT_EQ(s1.desc, "Vehicle speed");
    EXPECT_EQ(s1.defaultValue, static_cast<double>(0.1f));
    EXPECT_EQ(s1.coding, &db.codings["C1"]);
    EXPECT_EQ(s1.bitPosition, 0);  // placed by no PDU
    EXPECT_EQ(s1.pduId, "");

    // A dangling coding reference points at an empty coding stored under it.
    EXPECT_EQ(db.signals.at("S2").coding, &db.codings.at("C_GONE"));
    EXPECT_EQ(db.codings.at("C_GONE").name, "");

    // Same name: the later signal wins the name. Same ID: the later content, both names.
    EXPECT_EQ(db.signalsByName.at("Speed"), &db.signals.at("S2"));
    EXPECT_EQ(db.signals.at("S3").name, "Second");
    EXPECT_EQ(db.signalsByName.at("First"), &db.signals.at("S3"));
    EXPECT_EQ(db.signalsByName.at("Second"), &db.signals.at("S3"));
    EXPECT_EQ(db.signalsByName.count("Lost"), 0u);
    EXPECT_EQ(db.signalsByName.count("Nested"), 0u);
}

}  // namespace
