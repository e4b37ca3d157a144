#include "fibex/FibexReader.h"
#include "support/FibexFixture.h"

#include <gtest/gtest.h>

using ovra::fibex::FibexReader;
using ovra::test::FibexFixture;
using ovra::test::FibexParts;

TEST(FibexReader, SkeletonLoads)
{
    FibexFixture fixture;
    FibexReader reader(fixture.WriteFibex(FibexParts{}));
    EXPECT_EQ(reader.IsParsedOK(), 1);
    EXPECT_EQ(reader.database->version, 3u);
}
