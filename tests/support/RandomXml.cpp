/*
 * Builds XML and path strings from fixed pools of names and IDs, with every choice drawn from the
 * caller's generator.
 */
#include "support/RandomXml.h"

#include <vector>

namespace ovra::test {

namespace {

const std::vector<std::string> kNames = {"a", "b", "c", "fx:a", "ho:B", "a-b"};
const std::vector<std::string> kIds = {"s1", "s2", "S2", ""};

int Pick(std::mt19937& random, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

void Element(std::mt19937& random, int depth, std::string& out)
{
    const std::string& name = kNames[static_cast<size_t>(Pick(random, static_cast<int>(kNames.size())))];
    out += "<" + name;
    // About one element in three gets an ID, which may be empty or may differ from another only in
    // case.
    if (Pick(random, 3) == 0) {
        out += " ID=\"" + kIds[static_cast<size_t>(Pick(random, static_cast<int>(kIds.size())))] + "\"";
    }
    out += ">";
    if (Pick(random, 4) == 0) {
        out += "t" + std::to_string(Pick(random, 10));
    }
    // Depth 0 gives a leaf: RandomXmlDocument(random, 2) passes 1, whose children get 0 and have
    // none.
    const int children = depth > 0 ? Pick(random, 4) : 0;
    for (int i = 0; i < children; ++i) {
        Element(random, depth - 1, out);
    }
    out += "</" + name + ">";
}

}  // namespace

std::string RandomXmlDocument(std::mt19937& random, int depth)
{
    std::string out = "<root>";
    for (int i = 0; i < 4; ++i) {
        Element(random, depth - 1, out);
    }
    return out + "</root>";
}

std::string RandomXmlPath(std::mt19937& random, bool predicates)
{
    std::string path;
    const int steps = 1 + Pick(random, 4);
    for (int i = 0; i < steps; ++i) {
        if (i > 0) {
            path += "/";
        }
        // Kind 0 leaves the step empty, giving a leading, trailing or doubled slash; 1 uses a name
        // outside the pool; 2 to 9 pick a pool name, and 8 or 9 add a predicate when predicates is
        // set.
        const int kind = Pick(random, 10);
        if (kind == 0) {
            continue;  // an empty step
        }
        path += kind == 1 ? "x" : kNames[static_cast<size_t>(Pick(random, static_cast<int>(kNames.size())))];
        if (predicates && kind >= 8) {
            path += "[@ID='" + kIds[static_cast<size_t>(Pick(random, static_cast<int>(kIds.size())))] + "']";
        }
    }
    return path;
}

}  // namespace ovra::test
