#include "xml/XmlDomBuilder.h"

#include <QStringView>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace ovra::xml {

namespace {

// A deep copy. QStringRef::toString shares the reader's buffer when the text spans all of it,
// and the reader then has to reallocate that buffer for its next token.
QString Copy(const QStringRef& text)
{
    return QString(text.unicode(), text.size());
}

// Qt's builder drops text, CDATA sections included, that QString::trimmed would empty.
bool IsAllSpace(const QStringRef& text)
{
    for (const QChar c : text) {
        if (!c.isSpace()) {
            return false;
        }
    }
    return true;
}

// Element and attribute names, each held once: a file repeats a few hundred names a million
// times, and every node shares its name's characters instead of allocating a copy.
class NameTable {
public:
    const QString& Name(const QStringRef& name)
    {
        const QStringView view(name);
        const auto found = names_.find(std::u16string_view(view.utf16(), view.size()));
        if (found != names_.end()) {
            return found->second;
        }
        const QString stored = Copy(name);
        // The key views the characters of the name it maps to, which never change.
        return names_.emplace(std::u16string_view(QStringView(stored).utf16(), stored.size()), stored)
            .first->second;
    }

private:
    std::unordered_map<std::u16string_view, QString> names_;
};

class DomBuilder {
public:
    explicit DomBuilder(QDomDocument& document) : document_(document), parent_(document) {}

    // Qt's builder keeps the XML declaration as a processing instruction.
    void Declaration(const QXmlStreamReader& reader)
    {
        if (reader.documentVersion().isEmpty()) {
            return;
        }
        QString value = QStringLiteral("version='") + reader.documentVersion() + QLatin1Char('\'');
        if (!reader.documentEncoding().isEmpty()) {
            value += QStringLiteral(" encoding='") + reader.documentEncoding() + QLatin1Char('\'');
        }
        if (reader.isStandaloneDocument()) {
            value += QStringLiteral(" standalone='yes'");
        }
        Append(document_.createProcessingInstruction(QStringLiteral("xml"), value));
    }

    void Open(const QXmlStreamReader& reader)
    {
        QDomElement element = document_.createElement(names_.Name(reader.qualifiedName()));
        // Attributes before the element joins the tree: an attribute finds its document by
        // walking up from its element. The list is const: iterating a mutable copy would
        // detach it from the reader's and copy every attribute.
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            element.setAttribute(names_.Name(attribute.qualifiedName()), Copy(attribute.value()));
        }
        Append(element);
        open_.push_back(parent_);
        parent_ = element;
    }

    // False for an end without a start, which the reader reports as an error first.
    bool Close()
    {
        if (open_.empty()) {
            return false;
        }
        parent_ = open_.back();
        open_.pop_back();
        return true;
    }

    // False for text outside the root element, as Qt's builder.
    bool Text(const QXmlStreamReader& reader)
    {
        const QStringRef text = reader.text();
        if (IsAllSpace(text)) {
            return true;
        }
        if (open_.empty()) {
            return false;
        }
        Append(reader.isCDATA() ? QDomNode(document_.createCDATASection(Copy(text)))
                                : QDomNode(document_.createTextNode(Copy(text))));
        return true;
    }

    void Append(const QDomNode& node) { parent_.appendChild(node); }

private:
    QDomDocument& document_;
    QDomNode parent_;
    std::vector<QDomNode> open_;  // the parents of parent_, outermost first
    NameTable names_;
};

}  // namespace

DomBuild BuildDom(QXmlStreamReader& reader, XmlLimits& limits, QDomDocument& document)
{
    document = QDomDocument(QString());  // empty, with the nameless type node of a parsed file
    DomBuilder builder(document);
    while (!reader.atEnd()) {
        bool ok = true;
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            builder.Declaration(reader);
            break;
        case QXmlStreamReader::DTD:
            return DomBuild::HasDtd;
        case QXmlStreamReader::StartElement:
            ok = limits.EnterElement(reader.attributes());
            if (ok) {
                builder.Open(reader);
            }
            break;
        case QXmlStreamReader::EndElement:
            limits.LeaveElement();
            ok = builder.Close();
            break;
        case QXmlStreamReader::Characters:
            ok = limits.AddText(reader.text().size()) && builder.Text(reader);
            break;
        case QXmlStreamReader::Comment:
            builder.Append(document.createComment(Copy(reader.text())));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            builder.Append(document.createProcessingInstruction(
                Copy(reader.processingInstructionTarget()), Copy(reader.processingInstructionData())));
            break;
        case QXmlStreamReader::EntityReference:
            builder.Append(document.createEntityReference(Copy(reader.name())));
            break;
        default:
            break;
        }
        if (!ok) {
            return DomBuild::Refused;
        }
    }
    return reader.hasError() ? DomBuild::Refused : DomBuild::Built;
}

}  // namespace ovra::xml
