/*
 * Reading helpers over a page's texts: an ordered listing and an exact-match search, neither of
 * which changes the page.
 */
#include "platform/report/PageModel.h"

#include <algorithm>

namespace platform::report {

std::vector<QString> Page::textsInReadingOrder() const
{
    std::vector<const PageText*> sorted;
    for (const auto& t : texts)
        sorted.push_back(&t);
    // Stable, so texts at the same top and left keep the order they were placed in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageText* a, const PageText* b) {
        if (a->rect.top != b->rect.top)
            return a->rect.top < b->rect.top;
        return a->rect.left < b->rect.left;
    });
    std::vector<QString> out;
    for (const auto* t : sorted)
        out.push_back(t->text);
    return out;
}

bool Page::hasText(const QString& text) const
{
    return std::any_of(texts.begin(), texts.end(), [&](const PageText& t) { return t.text == text; });
}

} // namespace platform::report
