// arxmldump FILE: loads an ARXML file and prints the database in the stable text form of
// DumpAutoSar. Test-only tool for debugging and for preparing whole-file expectations.

#include "autosar/AutoSarReader.h"
#include "support/AutoSarDump.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: arxmldump FILE\n");
        return 2;
    }
    ovra::autosar::AutoSarReader reader{std::string()};
    const uint32_t code = reader.LoadFile(argv[1]);
    std::fputs(ovra::test::DumpAutoSar(code, *reader.database).c_str(), stdout);
    return code == 0 ? 0 : 1;
}
