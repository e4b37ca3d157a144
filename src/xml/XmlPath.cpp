#include "xml/XmlPath.h"

#include "xml/PathSteps.h"

namespace ovra::xml {

namespace {

bool SameName(const QString& name, QStringView step)
{
    return QStringView(name) == step;
}

bool SameName(const QString& name, QLatin1String step)
{
    return name == step;
}

// The first child element of `from` named `step`, or its first child element whatever its
// name for an empty step; null when there is none.
template <typename Text>
QDomElement FirstChildNamed(const QDomElement& from, Text step)
{
    for (QDomNode child = from.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && (step.isEmpty() || SameName(child.nodeName(), step))) {
            return child.toElement();
        }
    }
    return QDomElement();
}

// TAG[@ATTR='VALUE']: the first descendant named TAG whose ATTR equals VALUE exactly.
bool FindByPredicate(const QDomElement& from, const QString& step, QDomElement& found)
{
    const PredicateStep predicate(step);
    QDomNodeList candidates;
    if (ElementsByPath(from, predicate.tag, candidates) != kPathFound) {
        return false;
    }
    for (int i = 0; i < candidates.count(); ++i) {
        const QDomElement candidate = candidates.item(i).toElement();
        if (candidate.attribute(predicate.attribute) == predicate.value) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// Follows every step of `path` from `at`, a predicate step to its descendant; false when a step
// finds nothing.
template <typename Text>
bool WalkAll(Text path, QDomElement& at)
{
    PathSteps<Text> steps(path);
    Text step;
    while (steps.Next(step)) {
        if (IsPredicateStep(step)) {
            if (!FindByPredicate(at, ToString(step), at)) {
                return false;
            }
            continue;
        }
        at = FirstChildNamed(at, step);
        if (at.isNull()) {
            return false;
        }
    }
    return true;
}

// Follows every step of `path` but the last from `at` (brackets are part of a name here) and
// hands out the last step; false when a step finds nothing.
template <typename Text>
bool WalkToLast(Text path, QDomElement& at, Text& last)
{
    PathSteps<Text> steps(path);
    while (steps.Next(last) && !steps.Done()) {
        at = FirstChildNamed(at, last);
        if (at.isNull()) {
            return false;
        }
    }
    return true;
}

template <typename Text>
uint32_t Find(const QDomElement& start, Text path, QDomElement& out)
{
    if (path.isEmpty()) {
        return kPathEmpty;
    }
    QDomElement reached = start;
    if (!WalkAll(path, reached)) {
        return kPathMissing;
    }
    out = reached;
    return kPathFound;
}

template <typename Text>
uint32_t List(const QDomElement& start, Text path, QDomNodeList& out)
{
    if (path.isEmpty()) {
        return kPathEmpty;
    }
    QDomElement parent = start;
    Text last;
    if (!WalkToLast(path, parent, last)) {
        return kPathMissing;
    }
    out = parent.elementsByTagName(ToString(last));
    return kPathFound;
}

}  // namespace

uint32_t FindElementByPath(const QDomElement& start, const QString& path, QDomElement& out)
{
    return Find(start, QStringView(path), out);
}

uint32_t ElementsByPath(const QDomElement& start, const QString& path, QDomNodeList& out)
{
    return List(start, QStringView(path), out);
}

uint32_t FindElementByLatin1Path(const QDomElement& start, const char* path, QDomElement& out)
{
    return Find(start, QLatin1String(path), out);
}

uint32_t ElementsByLatin1Path(const QDomElement& start, const char* path, QDomNodeList& out)
{
    return List(start, QLatin1String(path), out);
}

}  // namespace ovra::xml
