// The gallery's lists page: a slider, scroll bars, a multi-column list with icons and check
// cells, a combo, a file list on a real folder, and an edit field with the on-screen keypad.
#pragma once

#include <memory>
#include <vector>

#include "framework/edit/edit.h"
#include "framework/edit/keypad.h"
#include "framework/font/font.h"
#include "framework/list/combo.h"
#include "framework/list/file_list.h"
#include "framework/list/list_box.h"
#include "framework/list/scroll_bar.h"
#include "framework/object/desktop.h"

// Owns the page's controls and images; build it into a desktop that already has its size.
class ListsPage {
  public:
    ListsPage() = default;
    ~ListsPage();
    ListsPage(const ListsPage&) = delete;
    ListsPage& operator=(const ListsPage&) = delete;

    std::unique_ptr<Surface> thumbImage, arrowImage, sideArrowImage, checkImage, iconImage;
    ImageStrip thumbStrip, arrowStrip, sideArrowStrip, checkStrip, iconStrip;
    UIScrollBar slider, arrowBar, gripBar;
    UICombo combo;
    UIListBox list;
    UIFileList files;
    UIEdit edit;
    UIKeypad keypad;
    TDesktop* page = nullptr;
};

// Builds the page into `page` with the interface font; the file list shows `programFolder`
// (the program's path form). In a page less than 300 pixels high the keypad is left out.
std::unique_ptr<ListsPage> BuildListsPage(TDesktop* page, Font* font, const char* programFolder);
