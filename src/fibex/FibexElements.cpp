#include "fibex/FibexElements.h"

#include <QString>

namespace ovra::fibex {

std::string ElementId(const QDomElement& element)
{
    return element.attribute(QStringLiteral("ID")).toStdString();
}

}  // namespace ovra::fibex
