/*
 * Loads a fixture file and checks that the start of its text dump matches the load code, the
 * version, the units and the codings. The reader is built with an empty file name and gets the
 * path through LoadFile. DumpFibex then renders the result code together with the database. Only a
 * prefix as long as the expected text is compared.
 */
#include "fibex/FibexReader.h"
#include "support/FibexDump.h"

#include <gtest/gtest.h>

#include <string>

using ovra::fibex::FibexReader;

// A whole file through the load, units and codings; the dump's later sections belong to the
// other steps.
TEST(FibexDump, UnitsAndCodingsOfAWholeFile)
{
    FibexReader reader(std::string{});
    // The returned code is passed to the dump, which prints it as the "load" line, so a failed
    // load shows up in the first line of the comparison.
    const uint32_t code = reader.LoadFile(OVRA_FIXTURE_DIR "/fibex/units_codings.xml");
    // The unit with the empty ID is the record that a method without a unit reference links to,
    // which is why GearTable shows unit=''. GearTable's two scale counts differ because a text
    // table counts every scale but keeps only those with a text. SpeedLinear's internal limits are
    // absent and default to the float range.
    const std::string expected =
        "load 0\n"
        "version 3\n"
        "unit '' name='' desc='' display=''\n"
        "unit 'UNIT_KMH' name='kmh' desc='' display='km/h'\n"
        "coding 'CODING_GEAR' name='Gear' desc='' base='' category='STANDARD-LENGTH-TYPE' "
        "encoding='SIGNED' type=1 bits=4 signed=1 methods=1/1\n"
        "  method name='GearTable' category='TEXTTABLE' unit='' phys=0..0 internal=0..0 "
        "scales=1/2\n"
        "    scale factor=0 offset=0 denominator=0 limits=0..0 float=0..0 text='Neutral'\n"
        "coding 'CODING_SPEED' name='Speed' desc='vehicle speed' base='A_UINT16' "
        "category='STANDARD-LENGTH-TYPE' encoding='UNSIGNED' type=6 bits=12 signed=0 "
        "methods=1/1\n"
        "  method name='SpeedLinear' category='LINEAR' unit='UNIT_KMH' phys=0..409.5 "
        "internal=-3.40282347e+38..3.40282347e+38 scales=1/1\n"
        "    scale factor=0.100000001 offset=0 denominator=1 limits=0..0 float=0..0 text=''\n";
    const std::string dump = ovra::test::DumpFibex(code, *reader.database);
    // Comparing only the prefix keeps this test independent of whatever the dump writes after the
    // codings.
    EXPECT_EQ(dump.substr(0, expected.size()), expected);
}
