#pragma once
// Deterministic random documents and paths over one small set of names, for checking a fast walk
// against a plain one: names repeat at every depth, siblings share names, some elements carry an
// ID attribute, some text.

#include <random>
#include <string>

namespace ovra::test {

/// A document whose root is <root>, nested at most `depth` levels below it.
std::string RandomXmlDocument(std::mt19937& random, int depth);

/// A path of one to four steps over the document's names, with empty steps, unknown names and,
/// when `predicates`, steps of the form NAME[@ID='VALUE'].
std::string RandomXmlPath(std::mt19937& random, bool predicates);

}  // namespace ovra::test
