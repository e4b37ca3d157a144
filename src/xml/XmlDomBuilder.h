#pragma once
// One pass from stream tokens to a DOM tree, with the document's limits checked on every token.

#include "xml/XmlIndex.h"
#include "xml/XmlLimits.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace ovra::xml {

enum class DomBuild {
    Built,
    Refused,  // not well-formed, or beyond a limit
    HasDtd,   // a document type declaration: left to Qt's own builder
};

/// Builds `document` from the tokens of `reader` (namespace processing off), checking `limits`
/// on every token, and indexes it in `index` as it goes (unless null). The tree is the one
/// QDomDocument::setContent builds from the same reader, except that its nodes carry no line and
/// column numbers. A document type declaration stops the build with HasDtd: its entity
/// declarations belong in the document's type node, which only Qt's builder can fill.
/// `document` and `index` hold partial work unless the result is Built.
DomBuild BuildDom(QXmlStreamReader& reader, XmlLimits& limits, QDomDocument& document,
                  XmlIndex* index = nullptr);

}  // namespace ovra::xml
