/*
 * Turns a free scroll view into a pager that settles on whole pages. SetupScroll lays the pages
 * out and fills the table of normalized positions, 0 for the first page to 1 for the last, which
 * the other methods index, so it has to run first. Dragging changes the current page as the
 * content passes halfway marks, and release may turn one more page before easing onto the current
 * one.
 */
#include "ui/UIScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiTweens.h"
#include "ui/UIScrollDots.h"

// With no pages the upper bound is held at 0, so the result is 0 and not -1.
int UIScroll::ClampPage(int page) const { return std::clamp(page, 0, std::max(pagesCount - 1, 0)); }

float UIScroll::ViewWidth() const {
    if (UIRect* v = viewport.Get()) return v->Size().x;
    UIRect* own = node().GetComponent<UIRect>();
    return own ? own->Size().x : 0;
}

void UIScroll::SetupScroll(int pages) {
    pagesCount = std::max(pages, 0);
    UIRect* contentRect = content.Get();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i] || !contentRect) continue;
        const bool shown = int(i) < pagesCount;
        // Nodes beyond the page count are moved out of the content and hidden; a later call with a
        // larger count brings them back.
        nodes[i]->node().SetParent(shown ? &contentRect->node() : contentRect->node().parent());
        nodes[i]->node().SetActive(shown);
    }
    // With fewer than two pages there is no distance between pages: the one
    // page sits at 0.
    nodesnPosOffset = pagesCount > 1 ? 1.0f / float(pagesCount - 1) : 0.0f;
    // With five pages the spacing is 0.25 and the half 0.125, so page 1 lasts from 0.125 to 0.375.
    nodesnPosOffsetHalf = nodesnPosOffset * 0.5f;
    if (scrollDots) scrollDots->SetupDots(pagesCount);

    const float width = ViewWidth();
    if (contentRect) contentRect->SetSize({width * float(pagesCount), kContentHeight});
    nodesNPosX.assign(size_t(pagesCount), 0.0f);
    // Truncation keeps pages on whole units: a width of 375.5 gives half 187 and step 375, putting
    // page 2 at 937.
    const float half = std::trunc(width * 0.5f), step = std::trunc(width);
    for (int i = 0; i < pagesCount; ++i) {
        nodesNPosX[size_t(i)] = nodesnPosOffset * float(i);
        if (size_t(i) < nodes.size() && nodes[size_t(i)])
            nodes[size_t(i)]->SetAnchoredPosition({half + float(i) * step, 0});
    }
    currentPage = ClampPage(currentPage);
}

void UIScroll::SetPositionOnPage(int page) {
    currentPage = ClampPage(page);
    // The table is empty when there are no pages, hence the fallback to 0.
    SetHorizontalNormalizedPosition(pagesCount > 0 ? nodesNPosX[size_t(currentPage)] : 0.0f);
    if (scrollDots) scrollDots->SetActiveDotInstant(currentPage);
}

void UIScroll::ChangeCurrentPage(int i) {
    const int page = currentPage + i;
    // A step past either end is dropped, so neither the dots nor the listeners hear of it.
    if (page < 0 || page >= pagesCount || page == currentPage) return;
    currentPage = page;
    if (scrollDots) scrollDots->SetActiveDot(currentPage);
    UIScrollPageChanged.Raise(currentPage);
}

void UIScroll::OnBeginDrag(const UIPointer& pointer) {
    ScrollView::OnBeginDrag(pointer);
    Tweens::Kill(node());  // a snap under way stops where it is
}

void UIScroll::OnDrag(const UIPointer& pointer) {
    ScrollView::OnDrag(pointer);
    if (pagesCount < 2) return;
    const float x = horizontalNormalizedPosition();
    if (x < 0 || x > 1) return;
    // Each drag event moves at most one page; a long jump catches up over the following events.
    if (x > nodesnPosOffsetHalf + nodesnPosOffset * float(currentPage))
        ChangeCurrentPage(+1);
    else if (x < nodesnPosOffset * float(currentPage) - nodesnPosOffsetHalf)
        ChangeCurrentPage(-1);
}

void UIScroll::OnEndDrag(const UIPointer& pointer) {
    ScrollView::OnEndDrag(pointer);
    if (pagesCount < 1) return;
    const float x = horizontalNormalizedPosition();
    if (x < 0 || x > 1) return;  // pulled past an end: the elastic return brings it back
    // The flick counts from the page OnDrag left current, so crossing a halfway mark and then
    // flicking can advance two pages.
    const float v = velocity.x;
    // Content moving right (positive velocity) goes back a page.
    if (v > scrollSensetivity && currentPage > 0)
        ChangeCurrentPage(-1);
    else if (v < -scrollSensetivity && currentPage < pagesCount - 1)
        ChangeCurrentPage(+1);
    // Runs even when the page did not change, bringing a short drag back to its page.
    UiTweens::HorizontalNormalizedPos(*this, nodesNPosX[size_t(currentPage)], kSnapSeconds).SetEase(Ease::OutSine);
}
