/*
 * Builds the gallery's lists page into a desktop and tears it down again. BuildListsPage loads
 * four bitmaps into a ListsPage and wraps each in an image strip. It then configures each control,
 * gives it an id and inserts it into the desktop. The list, file list and edit field are stacked
 * downward, so each one's top follows from the height of the one above. The ListsPage owns both
 * the images and the controls, so the strips and controls that point at them stay valid only while
 * it lives. Its destructor clears the desktop's focus, capture and overlay pointers that name one
 * of its controls.
 */
#include "tools/gallery/page_lists.h"

#include "framework/list/file_icons.h"
#include "framework/surface/image_load.h"
#include "platform/resources.h"

namespace {

constexpr Colour565 kMagenta = 0xF81F;
constexpr Colour565 kSilver = 0xC618;

// Loads one bitmap resource by id; the caller keeps the returned surface alive for as long as any
// strip refers to it.
std::unique_ptr<Surface> Bitmap(int32_t id) {
    return LoadImageResource(id, platform::kBitmapResource, nullptr);
}

// Sets bounds, flags and id before inserting, so the control joins its parent already positioned
// and identified.
void Place(TObject* parent, TObject* child, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
           uint16_t flags) {
    Move(child, x, y, w, h);
    SetFlags(child, flags);
    child->id = id;
    Insert(parent, child);
}

}  // namespace

ListsPage::~ListsPage() {
    // The page's desktop may outlive these controls: it must not keep pointing at them.
    if (!page) return;
    // The inner lists of the combo and the file list, and the file list's path control with its
    // list, are compared too, not just the outer controls.
    const TObject* mine[] = {&slider, &arrowBar, &gripBar,    &combo,      &combo.list,
                             &list,   &files,    &files.list, &files.path, &files.path.list,
                             &edit};
    // Each desktop pointer is checked separately, so a control that is both focused and capturing
    // has both cleared.
    for (const TObject* o : mine) {
        if (page->focus == o) page->focus = nullptr;
        if (page->capture == o) page->capture = nullptr;
        if (page->overlay == o) page->overlay = nullptr;
    }
}

// Inserts the controls into `page` in this order: slider, two scroll bars, combo, list, file list,
// edit field and, on a tall page, the keypad.
std::unique_ptr<ListsPage> BuildListsPage(TDesktop* page, Font* font, const char* programFolder) {
    auto p = std::make_unique<ListsPage>();
    p->page = page;
    p->thumbImage = Bitmap(105);
    p->arrowImage = Bitmap(103);
    p->sideArrowImage = Bitmap(109);
    p->checkImage = Bitmap(102);
    // The strips point into the images the page owns, so they are set up only after the loads
    // above.
    ImageStripInit(&p->thumbStrip, p->thumbImage.get(), 1, 1, kMagenta);
    ImageStripInit(&p->arrowStrip, p->arrowImage.get(), 2, 2, kSilver);
    ImageStripInit(&p->sideArrowStrip, p->sideArrowImage.get(), 2, 2, kSilver);
    ImageStripInit(&p->checkStrip, p->checkImage.get(), 3, 2, 0xFFFF);
    // For example, a 320-high page gets three file-list rows and the keypad, and a 240-high page
    // gets two rows and no keypad.
    bool tall = page->height >= 300;
    // Shared by the controls that report to the application; the edit field uses its own flags,
    // without OBJ_NOTIFY_APP.
    const uint16_t notify = OBJ_VISIBLE | OBJ_NOTIFY_APP;

    // A pitch-style slider with ticks below and its value beside it.
    UIScrollBar* slider = &p->slider;
    ScrollBarSetThumb(slider, &p->thumbStrip);
    ScrollBarSetStyle(slider, SB_HORIZONTAL | SB_TICKS_B | SB_SHOW_VALUE);
    slider->tickCount = 9;
    ScrollBarSetRange(slider, -12, 12, 0);
    // Set after the range is in place, so 3 lies within -12 to 12.
    ScrollBarSetValue(slider, 3);
    slider->labelPlacement = LABEL_RIGHT;
    slider->labelColour = 0xFFFF;
    // Ids run 401 to 407 in building order; the keypad alone takes -1.
    Place(page, slider, 401, 5, 26, 130, 21, notify | OBJ_HAS_LABEL);

    // A scroll bar with arrow buttons and a plain one with grip lines.
    ScrollBarSetStyle(&p->arrowBar, SB_HORIZONTAL);
    Place(page, &p->arrowBar, 402, 5, 52, 130, 15, notify);
    ScrollBarSetArrows(&p->arrowBar, &p->sideArrowStrip);
    ScrollBarSetRange(&p->arrowBar, 0, 100, 20);
    ScrollBarSetValue(&p->arrowBar, 30);
    ScrollBarSetStyle(&p->gripBar, SB_HORIZONTAL | SB_GRIP);
    ScrollBarSetRange(&p->gripBar, 0, 40, 15);
    ScrollBarSetValue(&p->gripBar, 10);
    Place(page, &p->gripBar, 403, 165, 52, 70, 14, notify);

    // A combo of recording qualities.
    ComboSetup(&p->combo, 165, 28, 70, 5, 10, font, nullptr, nullptr, 0);
    // ComboSetup takes the position and font directly, so the combo skips Place and gets its id
    // and flags by hand before Insert.
    p->combo.id = 404;
    p->combo.flags = notify;
    for (const char* q : {"GSM 8k", "ADPCM 8k", "ADPCM 22k", "PCM 22k", "PCM 44k"})
        ListBoxAdd(&p->combo.list, q, 0, 0);
    // Index 2 is the third entry added above, "ADPCM 22k"; selecting needs the items to be present
    // first.
    ListBoxSelect(&p->combo.list, 2);
    Insert(page, &p->combo);

    // Three columns with icons and check cells, one row more than it shows.
    UIListBox* list = &p->list;
    ListBoxAlloc(list, 8);
    ListBoxSetFont(list, font);
    list->checkImage = &p->checkStrip;
    list->iconSource = SystemFileIcons();
    ListBoxSetStyle(list, LB_ICONS | LB_CHECKS);
    const uint32_t columns[3] = {98, 44 | 1u << 16, 44};
    ListBoxSetColumns(list, 3, columns);
    ListBoxSetArrows(list, &p->arrowStrip);
    // Cells of a row are separated by '|'; the directory row gives only two of the three cells.
    ListBoxAdd(list, "Archive|[dir]", 0, LB_ITEM_DIRECTORY);
    ListBoxAdd(list, "Interview with the mayor|1Mb|GSM", 1, LB_ITEM_CHECKED);
    ListBoxAdd(list, "Lecture notes|640K|PCM", 1, 0);
    ListBoxAdd(list, "Memo|12K|ADPCM", 1, LB_ITEM_CHECKED);
    int32_t listTop = 72;
    int32_t listRows = 3;
    // The height comes from ListBoxHeightForRows, called only after the font, icons, checks and
    // columns are set on the list.
    Place(page, list, 405, 5, listTop, 230, ListBoxHeightForRows(list, listRows),
          notify | OBJ_FOCUSABLE);
    // Selects the second row, "Interview with the mayor", after the list is placed.
    ListBoxSelect(list, 1);

    // The file list on a real folder: name and size.
    UIFileList* files = &p->files;
    files->id = 406;
    files->flags = notify;
    FileListSetFont(files, font);
    FileListSetArrows(files, &p->arrowStrip);
    FileListSetStyle(files, FL_DIRS | FL_FILES | FL_ICONS | FL_PATH);
    // Path, capacity, filter, columns and colours are all set before FileListInit, which is called
    // only once the control has its bounds.
    FileListSetPath(files, programFolder);
    FileListAlloc(files, 128);
    FileListSetFilter(files, "*.*");
    const uint32_t fileColumns[2] = {150, 50 | 1u << 16};
    FileListSetColumns(files, 2, fileColumns);
    FileListSetColours(files, 0x851C, 0xBE9E);
    // Placed 4 pixels below the list: with the list at 72 and height H for three rows, files start
    // at 76 + H.
    int32_t filesTop = listTop + ListBoxHeightForRows(list, listRows) + 4;
    Move(files, 5, filesTop, 230, FileListHeightForRows(files, tall ? 3 : 2));
    FileListInit(files);
    Insert(page, files);

    // The edit field, and in a tall page the keypad that types into it.
    UIEdit* edit = &p->edit;
    EditSetFont(edit, font);
    EditSetText(edit, "recording01");
    EditSelect(edit, -1);
    edit->frameColour = 0xC71F;
    // Uses files->height as set by Move above, plus a 4-pixel gap.
    int32_t editTop = filesTop + files->height + 4;
    // Without a font the field is 17 pixels high; with one it is the font height plus 4, for
    // example 17 for a 13-pixel font.
    Place(page, edit, 407, 10, editTop, 220, font ? font->height + 4 : 17,
          OBJ_VISIBLE | OBJ_FOCUSABLE);
    // Focus goes to the edit field, the control the keypad types into.
    SetFocus(page, edit);
    if (tall) {
        KeypadSetKeySize(&p->keypad, 20, 15, 2);
        KeypadBuild(&p->keypad);
        p->keypad.x = 10;
        // Sits 4 pixels below the edit field.
        p->keypad.y = editTop + edit->height + 4;
        p->keypad.id = -1;
        Insert(page, &p->keypad);
    }
    return p;
}
