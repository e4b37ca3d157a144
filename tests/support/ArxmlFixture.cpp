/*
 * Assembles ARXML text from package and document fragments by plain string concatenation. It loads
 * a file into a fresh AutoSarReader and checks the resulting database with the pointer audit.
 * LoadArxml writes the text into a temporary FibexFixture file and hands it to LoadArxmlFile.
 */
#include "support/ArxmlFixture.h"

#include "support/AutoSarPointerAudit.h"

namespace ovra::test {

std::string ArxmlPackage(const std::string& name, const std::string& elements,
                         const std::vector<std::string>& subPackages)
{
    std::string text = "<AR-PACKAGE><SHORT-NAME>" + name + "</SHORT-NAME>\n";
    if (!elements.empty()) {
        text += "<ELEMENTS>\n" + elements + "</ELEMENTS>\n";
    }
    if (!subPackages.empty()) {
        text += "<AR-PACKAGES>\n";
        for (const std::string& package : subPackages) {
            // Sub-packages are added in the given order, each already a complete AR-PACKAGE.
            text += package;
        }
        text += "</AR-PACKAGES>\n";
    }
    return text + "</AR-PACKAGE>\n";
}

std::string ArxmlDocument(const std::string& schemaLocation,
                          const std::vector<std::string>& packages)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<AUTOSAR xmlns=\"http://autosar.org/schema/r4.0\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"" + schemaLocation + "\">\n<AR-PACKAGES>\n";
    for (const std::string& package : packages) {
        text += package;
    }
    return text + "</AR-PACKAGES>\n</AUTOSAR>\n";
}

LoadedAutoSar LoadArxmlFile(const std::string& path)
{
    LoadedAutoSar loaded;
    loaded.reader = std::make_unique<ovra::autosar::AutoSarReader>(std::string());
    // The load result is kept in `code` rather than asserted, so tests can load malformed
    // documents and check the code themselves.
    loaded.code = loaded.reader->LoadFile(path);
    // The audit runs whether or not the load succeeded, so failed loads must also leave the
    // database's pointers sound.
    EXPECT_TRUE(AutoSarPointersSound(loaded.db())) << path;
    return loaded;
}

LoadedAutoSar LoadArxml(const std::string& document)
{
    FibexFixture fixture;  // the reader keeps the parsed document, not the file
    // The fixture, and with it the temporary file, is gone after this return, so the loaded result
    // must not depend on the file existing afterwards.
    return LoadArxmlFile(fixture.WriteFile("test.arxml", document));
}

}  // namespace ovra::test
