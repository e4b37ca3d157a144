#include "xml/XmlPath.h"

#include <QStringList>

namespace ovra::xml {

namespace {

bool IsPredicateStep(const QString& step)
{
    return step.contains(QLatin1Char('[')) && step.contains(QLatin1Char(']'));
}

// Text before the first `mark`; the whole text when there is none.
QString Before(const QString& text, QChar mark)
{
    const int at = text.indexOf(mark);
    return at < 0 ? text : text.left(at);
}

// Text after the first `mark`; the whole text when there is none.
QString After(const QString& text, QChar mark)
{
    return text.mid(text.indexOf(mark) + 1);
}

// TAG[@ATTR='VALUE']: the first descendant named TAG whose ATTR equals VALUE exactly.
bool FindByPredicate(const QDomElement& from, const QString& step, QDomElement& found)
{
    const QString tag = Before(step, QLatin1Char('['));
    const QString attribute = After(Before(step, QLatin1Char('=')), QLatin1Char('@'));
    const int lastQuote = step.lastIndexOf(QLatin1Char('\''));
    const QString value = After(lastQuote < 0 ? step : step.left(lastQuote), QLatin1Char('\''));

    QDomNodeList candidates;
    if (ElementsByPath(from, tag, candidates) != kPathFound) {
        return false;
    }
    for (int i = 0; i < candidates.count(); ++i) {
        const QDomElement candidate = candidates.item(i).toElement();
        if (candidate.attribute(attribute) == value) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// Follows `steps[0 .. count)` from `from`; false when a step finds nothing.
bool Walk(QDomElement from, const QStringList& steps, int count, bool predicates, QDomElement& reached)
{
    for (int i = 0; i < count; ++i) {
        const QString& step = steps.at(i);
        if (predicates && IsPredicateStep(step)) {
            if (!FindByPredicate(from, step, from)) {
                return false;
            }
            continue;
        }
        from = from.firstChildElement(step);
        if (from.isNull()) {
            return false;
        }
    }
    reached = from;
    return true;
}

}  // namespace

uint32_t FindElementByPath(const QDomElement& start, const QString& path, QDomElement& out)
{
    if (path.isEmpty()) {
        return kPathEmpty;
    }
    const QStringList steps = path.split(QLatin1Char('/'));
    QDomElement reached;
    if (!Walk(start, steps, steps.size(), true, reached)) {
        return kPathMissing;
    }
    out = reached;
    return kPathFound;
}

uint32_t ElementsByPath(const QDomElement& start, const QString& path, QDomNodeList& out)
{
    if (path.isEmpty()) {
        return kPathEmpty;
    }
    const QStringList steps = path.split(QLatin1Char('/'));
    QDomElement parent;
    if (!Walk(start, steps, steps.size() - 1, false, parent)) {
        return kPathMissing;
    }
    out = parent.elementsByTagName(steps.last());
    return kPathFound;
}

}  // namespace ovra::xml
