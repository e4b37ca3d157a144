#pragma once
// Which package a reading step reads. Elements of one kind may sit in several packages of a
// file; each step reads those of one package only, found by one of four forms of one rule.

#include "xml/XmlIndex.h"

#include <QDomElement>
#include <QDomNodeList>

#include <initializer_list>
#include <vector>

namespace ovra::autosar {

enum class PackageForm {
    // The first package whose kind list is not empty.
    Plain,
    // The first package whose first COMPOSITION-SW-COMPONENT-TYPE/PORTS lists any element of the
    // kind paths; only the first non-empty list is read (R ports before P ports).
    Ports,
    // Of every package with five or more sub-packages, in turn, the first sub-package with a
    // non-empty kind list; all of that sub-package's lists are read.
    SubPackages,
    // As SubPackages, whatever the number of sub-packages.
    Mappings,
};

/// The kind lists the step reads, one per kind path in the order given (each in document
/// order); all empty when no package qualifies. `root` is the document's AUTOSAR element;
/// a null root qualifies nothing. The steps start from a node of the reader's indexed document;
/// a DOM element gives the same lists.
std::vector<xml::XmlNodeList> SelectKindLists(const xml::XmlNode& root, PackageForm form,
                                              std::initializer_list<const char*> kindPaths);
std::vector<QDomNodeList> SelectKindLists(const QDomElement& root, PackageForm form,
                                          std::initializer_list<const char*> kindPaths);

}  // namespace ovra::autosar
