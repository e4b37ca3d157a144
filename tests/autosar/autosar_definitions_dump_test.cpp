#include "support/ArxmlFixture.h"
#include "support/AutoSarDump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace ovra::test;

// A whole file through units, conversion methods, ports, system signals and mappings: the
// definitions section of its dump, exactly (the network section belongs to the later steps).
TEST(AutoSarDump, DefinitionsOfAWholeFile)
{
    const LoadedAutoSar loaded = LoadArxmlFile(OVRA_FIXTURE_DIR "/autosar/units_ports.arxml");
    const std::string head = "load 0 version 1\n";
    EXPECT_EQ(DumpAutoSar(loaded.code, loaded.db()).substr(0, head.size()), head);

    std::ostringstream definitions;
    dump::DumpAutoSarDefinitions(definitions, loaded.db());
    EXPECT_EQ(definitions.str(),
              // Only the first package's units (Volt is not read); NewtonMeter and "" come
              // from references.
              "unit '' name='' desc='' display=''\n"
              "unit 'KiloMeterPerHour' name='KiloMeterPerHour' desc='vehicle speed unit' "
              "display='km/h'\n"
              "unit 'NewtonMeter' name='' desc='' display=''\n"
              "unit 'NoUnit' name='NoUnit' desc='' display=''\n"
              // The port without COM-SPEC made the empty-named method.
              "method '' name='' desc='' category='' unit=null scales=0/0\n"
              "method 'Gear' name='Gear' desc='gear lever' category='TEXTTABLE' unit='NoUnit' "
              "scales=2/2\n"
              "  scale factor=1 offset=0 denominator=1 limits=0..0 text='Neutral'\n"
              "  scale factor=1 offset=0 denominator=1 limits=1..6 text='Forward'\n"
              "method 'Raw' name='Raw' desc='' category='IDENTICAL' unit='' scales=0/0\n"
              "method 'Speed' name='Speed' desc='' category='LINEAR' unit='KiloMeterPerHour' "
              "scales=1/1\n"
              "  scale factor=0.100000001 offset=-40 denominator=1 limits=0..4095 text=''\n"
              "method 'Torque' name='Torque' desc='' category='LINEAR' unit='NewtonMeter' "
              "scales=1/1\n"
              "  scale factor=0.5 offset=0 denominator=4 limits=0..0 text=''\n"
              // R ports only; the P port comes from its mapping, empty.
              "port 'GearIn' name='GearIn' desc='' method='Gear'\n"
              "port 'SpeedIn' name='SpeedIn' desc='speed from the bus' method='Speed'\n"
              "port 'StatusIn' name='StatusIn' desc='' method=''\n"
              "port 'TorqueOut' name='' desc='' method=null\n"
              "systemSignal 'EngineTorque' name='EngineTorque' desc='' port='TorqueOut'\n"
              "systemSignal 'GearLever' name='GearLever' desc='' port='GearIn'\n"
              "systemSignal 'Unmapped' name='Unmapped' desc='' port=null\n"
              "systemSignal 'VehicleSpeed' name='VehicleSpeed' desc='speed over ground' "
              "port='SpeedIn'\n");
}
