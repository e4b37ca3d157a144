#pragma once
// An index of a document's elements, for readers that list the descendants of many elements.
//
// Made once per document (by the loader while it builds the tree, or by one walk of a finished
// tree), the index holds every element in document order with its name and the end of its
// subtree, and for each name the positions of the elements so named.
// A path then walks children by comparing numbers, and the list of every descendant of an
// element with a given name is a slice of that name's list: no subtree is walked again for each
// list. Nodes and lists point into the index: it must outlive them, and stay where it is, and
// the document must not change while it is indexed.
//
// The path functions here give the results of those in XmlPath.h for the same element and path
// (paths are Latin-1, as the readers write them).

#include <QDomDocument>
#include <QDomElement>
#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace ovra::xml {

class XmlIndex;
class XmlNode;
class XmlNodeList;

/// FindElementByPath and ElementsByPath from a node of an indexed document.
uint32_t FindElementByPath(const XmlNode& start, const char* path, XmlNode& out);
uint32_t ElementsByPath(const XmlNode& start, const char* path, XmlNodeList& out);

/// An element of an indexed document; a null node stands for no element.
class XmlNode {
public:
    XmlNode() = default;

    bool IsNull() const { return index_ == nullptr; }
    /// The element itself; a null element for a null node.
    QDomElement Element() const;
    /// The element's attribute (Latin-1 name) as QDomElement::attribute gives it; names the
    /// document uses are looked up without making a string of them.
    QString Attribute(const char* name) const;

    bool operator==(const XmlNode& other) const
    {
        return index_ == other.index_ && position_ == other.position_;
    }
    bool operator!=(const XmlNode& other) const { return !(*this == other); }

private:
    friend class XmlIndex;
    friend uint32_t FindElementByPath(const XmlNode& start, const char* path, XmlNode& out);
    friend uint32_t ElementsByPath(const XmlNode& start, const char* path, XmlNodeList& out);
    XmlNode(const XmlIndex* index, uint32_t position) : index_(index), position_(position) {}

    const XmlIndex* index_ = nullptr;
    uint32_t position_ = 0;
};

/// Elements of an indexed document in document order: a view into the index.
class XmlNodeList {
public:
    class Iterator {
    public:
        XmlNode operator*() const;
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        friend class XmlNodeList;
        Iterator(const XmlIndex* index, const uint32_t* at) : index_(index), at_(at) {}
        const XmlIndex* index_;
        const uint32_t* at_;
    };

    XmlNodeList() = default;

    int count() const { return static_cast<int>(last_ - first_); }
    bool isEmpty() const { return first_ == last_; }
    /// The element at `i` (0 <= i < count()).
    XmlNode at(int i) const;
    Iterator begin() const { return Iterator(index_, first_); }
    Iterator end() const { return Iterator(index_, last_); }

private:
    friend class XmlIndex;
    XmlNodeList(const XmlIndex* index, const uint32_t* first, const uint32_t* last)
        : index_(index), first_(first), last_(last)
    {
    }

    const XmlIndex* index_ = nullptr;
    const uint32_t* first_ = nullptr;
    const uint32_t* last_ = nullptr;
};

class XmlIndex {
public:
    /// An index of nothing: every lookup finds no element.
    XmlIndex() = default;
    XmlIndex(const XmlIndex&) = delete;
    XmlIndex& operator=(const XmlIndex&) = delete;

    /// Indexes `document` in place of what the index held; the nodes and lists taken from it
    /// before are no longer valid.
    void Build(const QDomDocument& document);
    /// Forgets the document.
    void Clear();

    /// Indexing element by element, as a builder meets the elements of a document in document
    /// order: Enter at each element's start with the number of its name, Leave at its end, and
    /// Finish after the last with every name under its number. Starts from an empty index.
    void Enter(const QDomElement& element, uint32_t name);
    void Leave();
    void Finish(const std::vector<QString>& namesByNumber);

    /// The document's first child element named `name`; null when it has none.
    XmlNode Root(const char* name) const;

private:
    friend class XmlNode;
    friend class XmlNodeList;
    friend uint32_t FindElementByPath(const XmlNode& start, const char* path, XmlNode& out);
    friend uint32_t ElementsByPath(const XmlNode& start, const char* path, XmlNodeList& out);

    static constexpr uint32_t kNoName = UINT32_MAX;

    struct Entry {
        uint32_t name;  // the number of the element's name
        uint32_t end;   // the position after the element's subtree
    };

    // The path walks of FindElementByPath and ElementsByPath from a node of this index (a
    // non-empty path).
    uint32_t FindByPath(const XmlNode& start, QLatin1String path, XmlNode& out) const;
    uint32_t ListByPath(const XmlNode& start, QLatin1String path, XmlNodeList& out) const;

    template <typename Text>
    const std::pair<QString, uint32_t>* NameEntry(Text name) const;
    template <typename Text>
    uint32_t FindName(Text name) const;
    template <typename Text>
    bool FirstChild(uint32_t& at, Text step) const;
    bool ByPredicate(uint32_t& at, const QString& step) const;
    XmlNodeList Descendants(uint32_t at, uint32_t name) const;
    XmlNode Node(uint32_t position) const { return XmlNode(this, position); }

    std::vector<QDomElement> elements_;  // document order
    std::vector<Entry> entries_;         // beside elements_
    // Every name the document uses with its number, sorted by name: the element names, and the
    // attribute names too when the loader made the index.
    std::vector<std::pair<QString, uint32_t>> names_;
    // The positions of the elements of name n, in document order, are
    // positions_[firstOfName_[n] .. firstOfName_[n + 1]).
    std::vector<uint32_t> positions_;
    std::vector<uint32_t> firstOfName_;
    std::vector<uint32_t> open_;  // while indexing: the elements entered and not yet left
};

inline QDomElement XmlNode::Element() const
{
    return index_ == nullptr ? QDomElement() : index_->elements_[position_];
}

inline XmlNode XmlNodeList::Iterator::operator*() const
{
    return index_->Node(*at_);
}

inline XmlNode XmlNodeList::at(int i) const
{
    return index_->Node(first_[i]);
}

}  // namespace ovra::xml
