/*
 * Flattens a DOM tree into arrays in document order, so that path lookups work on integers. Each
 * element gets a position in entries_, with elements_ running parallel, holding its name number
 * and the position just past its last descendant. An element's subtree is therefore the range from
 * its position to its end. Callers run Clear, then Enter and Leave in nesting order, then Finish;
 * Build does this itself by walking a DOM document.
 */
#include "xml/XmlIndex.h"

#include "xml/PathSteps.h"
#include "xml/XmlPath.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace ovra::xml {

void XmlIndex::Clear()
{
    elements_.clear();
    entries_.clear();
    names_.clear();
    positions_.clear();
    firstOfName_.clear();
    open_.clear();
}

void XmlIndex::Build(const QDomDocument& document)
{
    Clear();
    QHash<QString, uint32_t> numbers;
    std::vector<QString> namesByNumber;
    QDomNode node = document.firstChild();
    // A preorder walk without recursion, with open_ as the stack; only element children are
    // entered. Example, <a><b/><c/></a>: a, b and c get positions 0, 1 and 2. b's end becomes 2
    // when its null child moves the walk on to c, and the ends of c and a become 3 as the walk
    // climbs out.
    for (;;) {
        if (node.isNull()) {
            if (open_.empty()) {
                break;
            }
            node = elements_[open_.back()].nextSibling();
            Leave();
        } else if (node.isElement()) {
            const QString name = node.nodeName();
            auto number = numbers.constFind(name);
            if (number == numbers.cend()) {
                number = numbers.insert(name, static_cast<uint32_t>(namesByNumber.size()));
                namesByNumber.push_back(name);
            }
            Enter(node.toElement(), number.value());
            node = node.firstChild();
        } else {
            node = node.nextSibling();
        }
    }
    Finish(namesByNumber);
}

void XmlIndex::Enter(const QDomElement& element, uint32_t name)
{
    open_.push_back(static_cast<uint32_t>(entries_.size()));
    elements_.push_back(element);
    entries_.push_back(Entry{name, 0});
}

void XmlIndex::Leave()
{
    // Every entry appended since this one's Enter is a descendant, so the current size is one past
    // the last of them.
    entries_[open_.back()].end = static_cast<uint32_t>(entries_.size());
    open_.pop_back();
}

void XmlIndex::Finish(const std::vector<QString>& namesByNumber)
{
    for (uint32_t number = 0; number < namesByNumber.size(); ++number) {
        names_.emplace_back(namesByNumber[number], number);
    }
    std::sort(names_.begin(), names_.end());

    // Positions grouped by name, each group in document order (a counting sort).
    firstOfName_.assign(names_.size() + 1, 0);
    // firstOfName_[n] ends as the offset of name n's group in positions_. Example, names [0,1,1,0]
    // by position: counts [0,2,2], sums [0,2,4], and positions_ becomes [0,3,1,2].
    for (const Entry& entry : entries_) {
        ++firstOfName_[entry.name + 1];
    }
    std::partial_sum(firstOfName_.begin(), firstOfName_.end(), firstOfName_.begin());
    std::vector<uint32_t> next(firstOfName_.begin(), firstOfName_.end() - 1);
    positions_.resize(entries_.size());
    for (uint32_t position = 0; position < entries_.size(); ++position) {
        positions_[next[entries_[position].name]++] = position;
    }
}

// The entry of `name` in names_; null when the document has no such name.
template <typename Text>
const std::pair<QString, uint32_t>* XmlIndex::NameEntry(Text name) const
{
    const auto found = std::lower_bound(names_.begin(), names_.end(), name,
                                        [](const std::pair<QString, uint32_t>& entry, Text key) {
                                            return entry.first.compare(key) < 0;
                                        });
    return found != names_.end() && found->first == name ? &*found : nullptr;
}

// The number of `name`; kNoName when no element has that name.
template <typename Text>
uint32_t XmlIndex::FindName(Text name) const
{
    const std::pair<QString, uint32_t>* entry = NameEntry(name);
    return entry == nullptr ? kNoName : entry->second;
}

// Moves `at` to its first child element named `step` (any name for an empty step).
template <typename Text>
bool XmlIndex::FirstChild(uint32_t& at, Text step) const
{
    // A name that no element has fails at once, without a scan. Children are visited by jumping
    // from each child to its end, which skips grandchildren: in the <a><b/><c/></a> example, under
    // a (end 3) the loop visits only 1 and 2.
    const uint32_t name = step.isEmpty() ? kNoName : FindName(step);
    if (!step.isEmpty() && name == kNoName) {
        return false;
    }
    for (uint32_t child = at + 1; child < entries_[at].end; child = entries_[child].end) {
        if (step.isEmpty() || entries_[child].name == name) {
            at = child;
            return true;
        }
    }
    return false;
}

XmlNodeList XmlIndex::Descendants(uint32_t at, uint32_t name) const
{
    if (name == kNoName) {
        return XmlNodeList(this, nullptr, nullptr);
    }
    // The name's group is in document order, so two binary searches cut it to positions after `at`
    // and before its end. That gives descendants at any depth, never `at` itself. Example: group
    // [1,2,5] under position 0 with end 3 gives [1,2].
    const uint32_t* first = positions_.data() + firstOfName_[name];
    const uint32_t* last = positions_.data() + firstOfName_[name + 1];
    first = std::lower_bound(first, last, at + 1);
    last = std::lower_bound(first, last, entries_[at].end);
    return XmlNodeList(this, first, last);
}

// Moves `at` to the first descendant named TAG whose ATTR equals VALUE exactly.
bool XmlIndex::ByPredicate(uint32_t& at, const QString& step) const
{
    const PredicateStep predicate(step);
    if (predicate.tag.isEmpty()) {
        return false;  // the candidates' path is empty
    }
    // Searches all descendants, not only children, and takes the first in document order whose
    // attribute matches exactly.
    for (const XmlNode candidate : Descendants(at, FindName(predicate.tag))) {
        if (elements_[candidate.position_].attribute(predicate.attribute) == predicate.value) {
            at = candidate.position_;
            return true;
        }
    }
    return false;
}

QString XmlNode::Attribute(const char* name) const
{
    if (index_ == nullptr) {
        return QString();
    }
    const QDomElement& element = index_->elements_[position_];
    const QLatin1String text(name);
    const std::pair<QString, uint32_t>* known = index_->NameEntry(text);
    // A name the index holds reuses its stored string, and any other is built from the Latin-1
    // text; the value read is the same either way.
    return known != nullptr ? element.attribute(known->first) : element.attribute(QString(text));
}

XmlNode XmlIndex::Root(const char* name) const
{
    const uint32_t number = FindName(QLatin1String(name));
    // Only top-level elements are tried, each found by jumping from the previous one to its end.
    for (uint32_t at = 0; at < entries_.size(); at = entries_[at].end) {
        if (entries_[at].name == number) {
            return Node(at);
        }
    }
    return XmlNode();
}

uint32_t XmlIndex::FindByPath(const XmlNode& start, QLatin1String path, XmlNode& out) const
{
    uint32_t at = start.position_;
    PathSteps<QLatin1String> steps(path);
    QLatin1String step;
    while (steps.Next(step)) {
        // Each step moves `at`: a predicate step searches descendants, and any other step enters a
        // child. `out` is written only when every step is found.
        const bool found =
            IsPredicateStep(step) ? ByPredicate(at, ToString(step)) : FirstChild(at, step);
        if (!found) {
            return kPathMissing;
        }
    }
    out = Node(at);
    return kPathFound;
}

uint32_t XmlIndex::ListByPath(const XmlNode& start, QLatin1String path, XmlNodeList& out) const
{
    uint32_t at = start.position_;
    PathSteps<QLatin1String> steps(path);
    QLatin1String step;
    // The loop stops once Done reports that the step just read was the last, which leaves it in
    // `step`. Earlier steps enter children; the last one names the elements listed at any depth
    // below. An unknown last name still counts as found, with an empty list.
    while (steps.Next(step) && !steps.Done()) {
        if (!FirstChild(at, step)) {
            return kPathMissing;
        }
    }
    out = Descendants(at, FindName(step));
    return kPathFound;
}

uint32_t FindElementByPath(const XmlNode& start, const char* path, XmlNode& out)
{
    const QLatin1String text(path);
    if (text.isEmpty()) {
        return kPathEmpty;
    }
    // Nothing lies below no element.
    return start.IsNull() ? kPathMissing : start.index_->FindByPath(start, text, out);
}

uint32_t ElementsByPath(const XmlNode& start, const char* path, XmlNodeList& out)
{
    const QLatin1String text(path);
    if (text.isEmpty()) {
        return kPathEmpty;
    }
    if (start.IsNull()) {
        // Nothing lies below no element: an empty list when the path has no step to walk.
        if (text.contains(QLatin1Char('/'))) {
            return kPathMissing;
        }
        out = XmlNodeList();
        return kPathFound;
    }
    return start.index_->ListByPath(start, text, out);
}

}  // namespace ovra::xml
