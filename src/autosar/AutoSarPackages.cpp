#include "autosar/AutoSarPackages.h"

#include "xml/XmlElements.h"

namespace ovra::autosar {

namespace {

constexpr const char* kPackagesPath = "AR-PACKAGES/AR-PACKAGE";
constexpr int kMinSubPackages = 5;

std::vector<QDomNodeList> KindLists(const QDomElement& package,
                                    std::initializer_list<const char*> kindPaths)
{
    std::vector<QDomNodeList> lists;
    lists.reserve(kindPaths.size());
    for (const char* path : kindPaths) {
        QDomNodeList list;
        xml::ElementsAtPath(package, path, list);
        lists.push_back(list);
    }
    return lists;
}

bool AnyElement(const std::vector<QDomNodeList>& lists)
{
    for (const QDomNodeList& list : lists) {
        if (!list.isEmpty()) {
            return true;
        }
    }
    return false;
}

// Keeps the first non-empty list and empties the ones after it.
void KeepFirstNonEmpty(std::vector<QDomNodeList>& lists)
{
    bool kept = false;
    for (QDomNodeList& list : lists) {
        if (kept) {
            list = QDomNodeList();
        } else {
            kept = !list.isEmpty();
        }
    }
}

// The first of `candidates` with an element of any kind; false when none has one.
bool FirstWithElements(const QDomNodeList& candidates, std::initializer_list<const char*> kindPaths,
                       std::vector<QDomNodeList>& chosen)
{
    for (int i = 0; i < candidates.count(); ++i) {
        std::vector<QDomNodeList> lists = KindLists(candidates.item(i).toElement(), kindPaths);
        if (AnyElement(lists)) {
            chosen = std::move(lists);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<QDomNodeList> SelectKindLists(const QDomElement& root, PackageForm form,
                                          std::initializer_list<const char*> kindPaths)
{
    std::vector<QDomNodeList> chosen(kindPaths.size());
    QDomNodeList packages;
    if (root.isNull() || !xml::ElementsAtPath(root, kPackagesPath, packages)) {
        return chosen;
    }
    if (form == PackageForm::Plain || form == PackageForm::Ports) {
        if (FirstWithElements(packages, kindPaths, chosen) && form == PackageForm::Ports) {
            KeepFirstNonEmpty(chosen);
        }
        return chosen;
    }
    for (int i = 0; i < packages.count(); ++i) {
        QDomNodeList subPackages;
        xml::ElementsAtPath(packages.item(i).toElement(), kPackagesPath, subPackages);
        if (form == PackageForm::SubPackages && subPackages.count() < kMinSubPackages) {
            continue;
        }
        if (FirstWithElements(subPackages, kindPaths, chosen)) {
            return chosen;
        }
    }
    return chosen;
}

}  // namespace ovra::autosar
