/*
 * Keeps up to kToolBarMaxButtons image buttons side by side, each cellWidth wide, and hit-tests,
 * checks and draws them. ToolBarInit sets the image and cell sizes that hits and drawing rely on,
 * so it comes before ToolBarAdd and the rest. Groups are runs of buttons split at each TB_GROUP
 * flag, and radio unchecking stays within one group.
 */
#include "framework/controls/tool_bar.h"

#include "framework/surface/blit.h"

namespace {

// Guards every function taking an index; a null bar counts as out of range.
bool InRange(const UIToolBar* bar, int32_t index) {
    return bar && index >= 0 && index < bar->count;
}

// First and last index of the button's group.
void GroupOf(const UIToolBar* bar, int32_t index, int32_t* first, int32_t* last) {
    // Walks back to the nearest TB_GROUP button or index 0, then forward while the next button
    // does not start a group. For example, flags G,-,-,G,- with index 2 give 0..2.
    int32_t f = index;
    while (f > 0 && !(bar->buttons[f].flags & TB_GROUP)) --f;
    int32_t l = index;
    while (l + 1 < bar->count && !(bar->buttons[l + 1].flags & TB_GROUP)) ++l;
    *first = f;
    *last = l;
}

}  // namespace

void ToolBarInit(UIToolBar* bar, const Surface* image, int32_t cellWidth) {
    if (!bar) return;
    bar->image = image;
    bar->cellWidth = cellWidth;
    // The image stacks three rows, so the cell height is a third of it, and integer division drops
    // leftover pixel rows.
    bar->cellHeight = image ? image->height / 3 : 0;
    bar->count = 0;
}

void ToolBarMove(UIToolBar* bar, int32_t x, int32_t y) {
    if (!bar) return;
    bar->x = x;
    bar->y = y;
}

void ToolBarAdd(UIToolBar* bar, int32_t id, int32_t column, uint32_t flags) {
    if (!bar || bar->count >= kToolBarMaxButtons) return;
    bar->buttons[bar->count++] = ToolBarButton{id, column, flags};
}

void ToolBarClear(UIToolBar* bar) {
    if (bar) bar->count = 0;
}

int32_t ToolBarHit(const UIToolBar* bar, int32_t x, int32_t y) {
    if (!bar || bar->count <= 0 || bar->cellWidth <= 0) return 0;
    if (x < bar->x || x > bar->x + bar->cellWidth * bar->count) return 0;
    if (y < bar->y || y > bar->y + bar->cellHeight) return 0;
    // Each button owns its left edge. For example, x = bar->x + 2 * cellWidth gives 3, the third
    // button.
    int32_t index = (x - bar->x) / bar->cellWidth + 1;
    // The bar's right edge pixel belongs to the last button.
    return index > bar->count ? bar->count : index;
}

int32_t ToolBarFind(const UIToolBar* bar, int32_t id) {
    if (!bar) return -1;
    for (int32_t i = 0; i < bar->count; ++i)
        if (bar->buttons[i].id == id) return i;
    return -1;
}

bool ToolBarTest(const UIToolBar* bar, int32_t index, uint32_t flags) {
    return InRange(bar, index) && (bar->buttons[index].flags & flags) == flags;
}

void ToolBarClearFlags(UIToolBar* bar, int32_t index, uint32_t flags) {
    if (InRange(bar, index)) bar->buttons[index].flags &= ~flags;
}

void ToolBarUncheckGroup(UIToolBar* bar, int32_t index) {
    if (!InRange(bar, index) || !(bar->buttons[index].flags & TB_RADIO)) return;
    int32_t first, last;
    GroupOf(bar, index, &first, &last);
    for (int32_t i = first; i <= last; ++i)
        if (bar->buttons[i].flags & TB_RADIO) bar->buttons[i].flags &= ~TB_CHECKED;
}

int32_t ToolBarClick(UIToolBar* bar, int32_t index) {
    if (!InRange(bar, index)) return 0;
    ToolBarButton& b = bar->buttons[index];
    // Read before the group is unchecked, so a button that is both radio and toggle flips against
    // its own earlier state.
    bool wasChecked = b.flags & TB_CHECKED;
    if (b.flags & TB_RADIO) ToolBarUncheckGroup(bar, index);
    if (b.flags & TB_TOGGLE) {
        if (wasChecked)
            b.flags &= ~TB_CHECKED;
        else
            b.flags |= TB_CHECKED;
    } else if (b.flags & TB_RADIO) {
        if (!(b.flags & TB_NOCHECK)) b.flags |= TB_CHECKED;
    } else {
        // A button with neither TB_TOGGLE nor TB_RADIO never stays checked.
        b.flags &= ~TB_CHECKED;
    }
    return b.id;
}

void ToolBarDraw(const UIToolBar* bar, Surface* surface) {
    if (!bar || !bar->image || !surface) return;
    for (int32_t i = 0; i < bar->count; ++i) {
        const ToolBarButton& b = bar->buttons[i];
        // Pressed wins over checked.
        int32_t row = (b.flags & TB_PRESSED) ? 2 : (b.flags & TB_CHECKED) ? 1 : 0;
        Blit(surface, bar->x + bar->cellWidth * i, bar->y, bar->cellWidth, bar->cellHeight,
             bar->image, b.column * bar->cellWidth, row * bar->cellHeight, 0, 0, BLIT_COPY);
    }
}
