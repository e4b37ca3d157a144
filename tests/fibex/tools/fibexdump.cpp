// fibexdump FILE: loads a FIBEX file and prints the database in the stable text form of
// DumpFibex. Test-only tool for debugging and for preparing whole-file expectations.

#include "fibex/FibexReader.h"
#include "support/FibexDump.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fibexdump FILE\n");
        return 2;
    }
    ovra::fibex::FibexReader reader{std::string()};
    const uint32_t code = reader.LoadFile(argv[1]);
    std::fputs(ovra::test::DumpFibex(code, *reader.database).c_str(), stdout);
    return code == 0 ? 0 : 1;
}
