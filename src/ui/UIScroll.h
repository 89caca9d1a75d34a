#pragma once
#include <vector>

#include "platform/event/Event.h"
#include "platform/ui/ScrollView.h"

class UIRect;
class UIScrollDots;

// A horizontal scroll view of pages laid side by side: the current page
// follows the view while the finger drags, a fast release moves at most one
// page more, and the view then snaps to the current page.
//
// Page positions are normalised scroll positions: page i of n sits at
// i / (n - 1). A scroll of one page (or none) has the single position 0,
// never changes page and has no dot to move.
class UIScroll : public ScrollView {
public:
    static constexpr float scrollSensetivity = 800;  // fling threshold, content units per second
    static constexpr float kSnapSeconds = 0.35f;
    static constexpr float kContentHeight = 590;

    // Authored.
    std::vector<UIRect*> nodes;  // the page nodes, at least as many as the most pages shown
    UIScrollDots* scrollDots = nullptr;

    int currentPage = 0;
    int pagesCount = 0;
    std::vector<float> nodesNPosX;  // normalised position of each page
    float nodesnPosOffset = 0;      // normalised distance between two pages
    float nodesnPosOffsetHalf = 0;

    // Raised with the new page when a drag or a fling changes it.
    static inline thread_local Event<int> UIScrollPageChanged;

    // Lays out `pages` pages; nodes beyond them leave the content and hide.
    // A current page beyond the new pages is brought onto the last one.
    void SetupScroll(int pages);
    // Jumps to `page` (clamped to the pages there are) without animation
    // and without raising UIScrollPageChanged.
    void SetPositionOnPage(int page);
    // Moves the current page by `i`, lights its dot and raises
    // UIScrollPageChanged; a move off either end is ignored.
    void ChangeCurrentPage(int i);

    void OnBeginDrag(const UIPointer& pointer) override;
    void OnDrag(const UIPointer& pointer) override;
    void OnEndDrag(const UIPointer& pointer) override;

private:
    int ClampPage(int page) const;
    float ViewWidth() const;
};
