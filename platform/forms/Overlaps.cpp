/*
 * Keeps each intended overlap as the lower control's object name, in a string-list property on the
 * upper control. overlapIntended accepts a pair declared in either order. Lower controls are
 * matched by name only, so they need not exist yet.
 */
#include "platform/forms/Overlaps.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
    constexpr char property[] = "intendedOverlaps";

    bool declares(const QWidget* w, const QWidget* other)
    {
        return w->property(property).toStringList().contains(other->objectName());
    }

    void note(QWidget* upper, const QString& lower)
    {
        QStringList names = upper->property(property).toStringList();
        names << lower;
        upper->setProperty(property, names);
    }
} // namespace

void declareOverlaps(QWidget* root, std::initializer_list<IntendedOverlap> pairs)
{
    for (const IntendedOverlap& p : pairs) {
        const QString upper = QString::fromUtf16(p.upper);
        // The root itself can be the upper control. Otherwise the first descendant with that name
        // is used.
        QWidget* w = root->objectName() == upper ? root : root->findChild<QWidget*>(upper);
        Q_ASSERT_X(w, "declareOverlaps", "no such control");
        if (!w)
            continue;
        note(w, QString::fromUtf16(p.lower));
    }
}

void declareOverlap(QWidget* upper, const QWidget* lower) { note(upper, lower->objectName()); }

bool overlapIntended(const QWidget* a, const QWidget* b) { return declares(a, b) || declares(b, a); }

} // namespace platform
