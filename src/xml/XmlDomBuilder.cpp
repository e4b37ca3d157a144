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
// times, and every node shares its name's characters instead of allocating a copy. Each name has
// a number, as the index counts names.
class NameTable {
public:
    /// The name's number; the name itself is ByNumber()[number].
    uint32_t Number(const QStringRef& name)
    {
        const QStringView view(name);
        const auto found = numbers_.find(std::u16string_view(view.utf16(), view.size()));
        if (found != numbers_.end()) {
            return found->second;
        }
        const uint32_t number = static_cast<uint32_t>(names_.size());
        names_.push_back(Copy(name));
        // The key views the characters of the stored name, which never change and never move:
        // the vector moves its QStrings, not the characters they share.
        const QStringView stored(names_.back());
        numbers_.emplace(std::u16string_view(stored.utf16(), stored.size()), number);
        return number;
    }

    const std::vector<QString>& ByNumber() const { return names_; }

private:
    std::vector<QString> names_;
    std::unordered_map<std::u16string_view, uint32_t> numbers_;
};

class DomBuilder {
public:
    DomBuilder(QDomDocument& document, XmlIndex* index)
        : document_(document), index_(index), parent_(document)
    {
    }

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
        const uint32_t name = names_.Number(reader.qualifiedName());
        QDomElement element = document_.createElement(names_.ByNumber()[name]);
        // Attributes before the element joins the tree: an attribute finds its document by
        // walking up from its element. The list is const: iterating a mutable copy would
        // detach it from the reader's and copy every attribute.
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            const uint32_t attributeName = names_.Number(attribute.qualifiedName());
            element.setAttribute(names_.ByNumber()[attributeName], Copy(attribute.value()));
        }
        Append(element);
        open_.push_back(parent_);
        parent_ = element;
        if (index_ != nullptr) {
            index_->Enter(element, name);
        }
    }

    // False for an end without a start, which the reader reports as an error first.
    bool Close()
    {
        if (open_.empty()) {
            return false;
        }
        parent_ = open_.back();
        open_.pop_back();
        if (index_ != nullptr) {
            index_->Leave();
        }
        return true;
    }

    // Completes the index once the whole document is built.
    void Finish()
    {
        if (index_ != nullptr) {
            index_->Finish(names_.ByNumber());
        }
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
    XmlIndex* index_;
    QDomNode parent_;
    std::vector<QDomNode> open_;  // the parents of parent_, outermost first
    NameTable names_;
};

}  // namespace

DomBuild BuildDom(QXmlStreamReader& reader, XmlLimits& limits, QDomDocument& document,
                  XmlIndex* index)
{
    document = QDomDocument(QString());  // empty, with the nameless type node of a parsed file
    if (index != nullptr) {
        index->Clear();
    }
    DomBuilder builder(document, index);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!limits.Count(reader)) {
            return DomBuild::Refused;
        }
        bool ok = true;
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartDocument:
            builder.Declaration(reader);
            break;
        case QXmlStreamReader::DTD:
            return DomBuild::HasDtd;
        case QXmlStreamReader::StartElement:
            builder.Open(reader);
            break;
        case QXmlStreamReader::EndElement:
            ok = builder.Close();
            break;
        case QXmlStreamReader::Characters:
            ok = builder.Text(reader);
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
    if (reader.hasError()) {
        return DomBuild::Refused;
    }
    builder.Finish();
    return DomBuild::Built;
}

}  // namespace ovra::xml
