/*
 * Remembers the first visible row and the selected row, re-reads the folder, then clamps the
 * selection to the last row and resets a first row past the end to 0.
 */
#include "app/library/file_list_refresh.h"

#include "framework/list/file_list.h"

void RefreshFileList(UIFileList* list) {
    UIListBox* rows = &list->list;
    int32_t first = rows->first;
    int32_t selected = rows->selectedItem;
    FileListRead(list);
    int32_t count = rows->Count();
    if (selected >= count) selected = count - 1;
    if (selected >= 0) ListBoxSelect(rows, selected);
    rows->first = first < count ? first : 0;
    ListBoxLayout(rows);
}
