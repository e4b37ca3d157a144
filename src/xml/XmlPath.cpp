#include "xml/XmlPath.h"

#include <QLatin1String>
#include <QStringView>

namespace ovra::xml {

namespace {

// The steps of a path one at a time, each viewed in the path's own text, never copied.
// `Text` is QStringView or QLatin1String.
template <typename Text>
class PathSteps {
public:
    explicit PathSteps(Text path) : path_(path) {}

    /// The next step in `step`; false once every step was handed out.
    bool Next(Text& step)
    {
        if (done_) {
            return false;
        }
        const auto at = path_.indexOf(QLatin1Char('/'), from_);
        if (at < 0) {
            step = path_.mid(from_);
            done_ = true;
        } else {
            step = path_.mid(from_, at - from_);
            from_ = static_cast<int>(at) + 1;
        }
        return true;
    }

    /// True once the last step was handed out.
    bool Done() const { return done_; }

private:
    Text path_;
    int from_ = 0;
    bool done_ = false;
};

QString ToString(QStringView text)
{
    return text.toString();
}

QString ToString(QLatin1String text)
{
    return QString(text);
}

bool SameName(const QString& name, QStringView step)
{
    return QStringView(name) == step;
}

bool SameName(const QString& name, QLatin1String step)
{
    return name == step;
}

template <typename Text>
bool IsPredicateStep(Text step)
{
    return step.contains(QLatin1Char('[')) && step.contains(QLatin1Char(']'));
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
