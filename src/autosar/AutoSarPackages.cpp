#include "autosar/AutoSarPackages.h"

#include "xml/XmlElements.h"

namespace ovra::autosar {

namespace {

constexpr const char* kPackagesPath = "AR-PACKAGES/AR-PACKAGE";
constexpr int kMinSubPackages = 5;

// The rule once, for a root that is a DOM element (with DOM lists) or a node of an indexed
// document (with lists of its index).
template <typename List>
class Selection {
public:
    using Lists = std::vector<List>;

    explicit Selection(std::initializer_list<const char*> kindPaths) : kindPaths_(kindPaths) {}

    template <typename Element>
    Lists Select(const Element& root, PackageForm form) const
    {
        Lists chosen(kindPaths_.size());
        List packages;
        if (!xml::ElementsAtPath(root, kPackagesPath, packages)) {
            return chosen;  // a null root, or one without packages
        }
        if (form == PackageForm::Plain || form == PackageForm::Ports) {
            if (FirstWithElements(packages, chosen) && form == PackageForm::Ports) {
                KeepFirstNonEmpty(chosen);
            }
            return chosen;
        }
        xml::EveryElement(packages, [&](const auto& package) {
            List subPackages;
            xml::ElementsAtPath(package, kPackagesPath, subPackages);
            const bool enough =
                form != PackageForm::SubPackages || subPackages.count() >= kMinSubPackages;
            return !(enough && FirstWithElements(subPackages, chosen));
        });
        return chosen;
    }

private:
    template <typename Element>
    Lists KindLists(const Element& package) const
    {
        Lists lists(kindPaths_.size());
        auto list = lists.begin();
        for (const char* path : kindPaths_) {
            xml::ElementsAtPath(package, path, *list++);
        }
        return lists;
    }

    static bool AnyElement(const Lists& lists)
    {
        for (const List& list : lists) {
            if (!list.isEmpty()) {
                return true;
            }
        }
        return false;
    }

    // Keeps the first non-empty list and empties the ones after it.
    static void KeepFirstNonEmpty(Lists& lists)
    {
        bool kept = false;
        for (List& list : lists) {
            if (kept) {
                list = List();
            } else {
                kept = !list.isEmpty();
            }
        }
    }

    // The first of `candidates` with an element of any kind; false when none has one.
    bool FirstWithElements(const List& candidates, Lists& chosen) const
    {
        return !xml::EveryElement(candidates, [&](const auto& candidate) {
            Lists lists = KindLists(candidate);
            if (!AnyElement(lists)) {
                return true;
            }
            chosen = std::move(lists);
            return false;
        });
    }

    std::initializer_list<const char*> kindPaths_;
};

}  // namespace

std::vector<xml::XmlNodeList> SelectKindLists(const xml::XmlNode& root, PackageForm form,
                                              std::initializer_list<const char*> kindPaths)
{
    return Selection<xml::XmlNodeList>(kindPaths).Select(root, form);
}

std::vector<QDomNodeList> SelectKindLists(const QDomElement& root, PackageForm form,
                                          std::initializer_list<const char*> kindPaths)
{
    return Selection<QDomNodeList>(kindPaths).Select(root, form);
}

}  // namespace ovra::autosar
