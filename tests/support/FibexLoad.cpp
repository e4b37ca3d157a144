#include "support/FibexLoad.h"

namespace ovra::test {

LoadedFibex LoadFibexFile(const std::string& path)
{
    LoadedFibex loaded;
    loaded.reader = std::make_unique<ovra::fibex::FibexReader>(std::string());
    loaded.code = loaded.reader->LoadFile(path);
    return loaded;
}

LoadedFibex LoadFibex(const FibexParts& parts)
{
    FibexFixture fixture;  // the reader keeps the parsed document, not the file
    return LoadFibexFile(fixture.WriteFibex(parts));
}

std::string FixturePath(const std::string& name)
{
    return std::string(OVRA_FIXTURE_DIR) + "/" + name;
}

}  // namespace ovra::test
