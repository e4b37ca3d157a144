#pragma once
// How a path is taken apart, step by step, by every path walk (XmlPath.h, XmlIndex.h).

#include <QLatin1String>
#include <QString>
#include <QStringView>

namespace ovra::xml {

/// The steps of a "/"-separated path one at a time, empty steps included, each viewed in the
/// path's own text, never copied. `Text` is QStringView or QLatin1String.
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

/// A step that holds both "[" and "]": TAG[@ATTR='VALUE'].
template <typename Text>
bool IsPredicateStep(Text step)
{
    return step.contains(QLatin1Char('[')) && step.contains(QLatin1Char(']'));
}

/// The parts of a predicate step: TAG is the text before the first "["; ATTR the text before the
/// first "=" after its first "@"; VALUE the text before the last "'" after its first "'".
struct PredicateStep {
    explicit PredicateStep(const QString& step);

    QString tag;
    QString attribute;
    QString value;
};

inline QString ToString(QStringView text)
{
    return text.toString();
}

inline QString ToString(QLatin1String text)
{
    return QString(text);
}

}  // namespace ovra::xml
