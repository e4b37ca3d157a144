#include "xml/PathSteps.h"

namespace ovra::xml {

namespace {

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

}  // namespace

PredicateStep::PredicateStep(const QString& step)
    : tag(Before(step, QLatin1Char('['))),
      attribute(After(Before(step, QLatin1Char('=')), QLatin1Char('@'))),
      value(After(step.lastIndexOf(QLatin1Char('\'')) < 0
                      ? step
                      : step.left(step.lastIndexOf(QLatin1Char('\''))),
                  QLatin1Char('\'')))
{
}

}  // namespace ovra::xml
