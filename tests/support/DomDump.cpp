/*
 * Renders a DOM tree as text, one line per node in depth-first order, so two trees compare as
 * plain strings.
 */
#include "support/DomDump.h"

#include <QDomNamedNodeMap>
#include <QStringList>

namespace ovra::test {

namespace {

std::string Attributes(const QDomNode& node)
{
    const QDomNamedNodeMap attributes = node.attributes();
    QStringList pairs;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        // The brackets keep empty values and values with spaces visible in the line.
        pairs << attribute.nodeName() + "=[" + attribute.nodeValue() + "]";
    }
    // Sorting by the "name=[value]" text makes the line independent of the order in which the map
    // yields attributes.
    pairs.sort();
    return pairs.join(' ').toStdString();
}

void Dump(const QDomNode& node, int depth, std::string& out)
{
    out += std::to_string(depth) + " " + std::to_string(node.nodeType()) + " " +
           node.nodeName().toStdString() + " [" + node.nodeValue().toStdString() + "] " +
           Attributes(node) + "\n";
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        Dump(child, depth + 1, out);
    }
}

}  // namespace

std::string DumpDom(const QDomDocument& document)
{
    // The doctype is not a child of the document here, so its name is written on a line of its own
    // first.
    std::string out = "doctype [" + document.doctype().name().toStdString() + "]\n";
    Dump(document, 0, out);
    return out;
}

}  // namespace ovra::test
