/*
 * FibexDocument turns FibexParts into the text of a FIBEX document. FibexFixture writes such text,
 * or any other text, into its own temporary directory and hands back the paths.
 */
#include "support/FibexFixture.h"

#include <QFile>

#include <stdexcept>

namespace ovra::test {

namespace {

// The container's opening and closing tags around its fragment; nothing when left out.
std::string Container(const char* tag, const std::optional<std::string>& fragment)
{
    // std::nullopt leaves the element out entirely; an empty string still gives an opening and
    // closing tag with nothing between them.
    if (!fragment) {
        return std::string();
    }
    return std::string("<") + tag + ">" + *fragment + "</" + tag + ">\n";
}

}  // namespace

std::string FibexDocument(const FibexParts& parts)
{
    std::string units;
    // Units sit two levels deep, so both ho:UNIT-SPEC and ho:UNITS are left out when units is
    // std::nullopt.
    if (parts.units) {
        units = "<ho:UNIT-SPEC>" + Container("ho:UNITS", parts.units) + "</ho:UNIT-SPEC>\n";
    }
    // The project and the ELEMENTS and PROCESSING-INFORMATION elements are always written, even
    // when every part is std::nullopt. Each container keeps its fixed place, whatever order the
    // parts were set in.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<fx:FIBEX xmlns:fx=\"http://www.asam.net/xml/fbx\""
           " xmlns:ho=\"http://www.asam.net/xml\""
           " xmlns:flexray=\"http://www.asam.net/xml/fbx/flexray\""
           " xmlns:ni=\"http://www.ni.com/xnet\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " VERSION=\"" + parts.version + "\">\n"
           "<fx:PROJECT ID=\"P\"><ho:SHORT-NAME>P</ho:SHORT-NAME></fx:PROJECT>\n"
           "<fx:ELEMENTS>\n" +
           Container("fx:CLUSTERS", parts.clusters) + Container("fx:CHANNELS", parts.channels) +
           Container("fx:ECUS", parts.ecus) + Container("fx:PDUS", parts.pdus) +
           Container("fx:FRAMES", parts.frames) + Container("fx:SIGNALS", parts.signals) +
           "</fx:ELEMENTS>\n"
           "<fx:PROCESSING-INFORMATION>\n" + units + Container("fx:CODINGS", parts.codings) +
           "</fx:PROCESSING-INFORMATION>\n"
           "</fx:FIBEX>\n";
}

FibexFixture::FibexFixture()
{
    // Throws so no test goes on to write into a directory that does not exist.
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot create a temporary directory");
    }
}

std::string FibexFixture::WriteFile(const std::string& name, const std::string& content)
{
    const QString path = dir_.filePath(QString::fromStdString(name));
    QFile file(path);
    // Truncate lets a test rewrite the same name; a failed open or a short write throws instead of
    // leaving a partial file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size())) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path.toStdString();
}

std::string FibexFixture::WriteFibex(const FibexParts& parts, const std::string& name)
{
    return WriteFile(name, FibexDocument(parts));
}

std::string FibexFixture::MissingPath() const
{
    // Nothing here creates this name, so the path stays missing unless a test writes a file named
    // that way.
    return dir_.filePath(QStringLiteral("no-such-file.xml")).toStdString();
}

}  // namespace ovra::test
