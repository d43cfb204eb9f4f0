// The widget gallery: a program on TProgram that shows every control of the framework on a few
// pages, switched by a tab bar at the bottom. It is the framework's living documentation: each
// page builds its controls the way a screen of the application does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/controls/group_box.h"
#include "framework/controls/static_text.h"
#include "framework/controls/tool_bar.h"
#include "framework/dialogs/popup_menu.h"
#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/shell/program.h"
#include "framework/surface/image_strip.h"
#include "tools/gallery/page_lists.h"

// Window messages of the gallery.
enum : uint32_t {
    kGalleryScreenshot = 1100,  // keeps the frame shown now (and writes it when a path is set)
};

// Commands of the gallery's controls (the low 16 bits of a command message's wParam).
enum GalleryCommand : int32_t {
    kCmdFramed = 101,
    kCmdFlat,
    kCmdBare,
    kCmdDisabled,
    kCmdCheckA = 110,
    kCmdCheckB,
    kCmdCheckFramed,
    kCmdRadio8 = 120,
    kCmdRadio22,
    kCmdRadio44,
    kCmdMinus = 130,
    kCmdPlus,
    kCmdFaceA = 201,
    kCmdFaceB,
    kCmdArrowUp,
    kCmdArrowDown,
    kCmdMessage = 301,
    kCmdOkCancel,
    kCmdYesNo,
    kCmdDontShow,
    kCmdLongText,
    kCmdMenu,
};

constexpr int32_t kGalleryPages = 5;

// A page: a desktop that paints its background before its controls.
class GalleryPage : public TDesktop {
  public:
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    Colour565 background = 0x8D7B;
    const char* heading = nullptr;
    Font* headingFont = nullptr;
};

class Gallery : public TProgram {
  public:
    Gallery();
    ~Gallery() override;

    void OnInit() override;
    int Frame() override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // Shows page 0..4 (and checks its tab); 0 for a page that does not exist.
    int SelectPage(int32_t page);
    int32_t Page() const { return page_; }
    // Runs what the command's control stands for (opens dialogs and menus).
    void Command(int32_t id, intptr_t lParam);
    // The status line of the current page ("Last: ...").
    const char* Status() const { return status_; }
    int32_t RepeatCount() const { return repeatCount_; }
    PopupMenu& Menu(int level) { return menus_[level]; }

    // The folder the lists page's file list shows, in the program's path form; set before the
    // window is created (empty: the root).
    std::string listsFolder;

    // Where kGalleryScreenshot writes the frame (none: it is only kept).
    std::string screenshotPath;
    int screenshotSaved = 0;
    std::vector<uint16_t> screenshot;  // the frame kept by the last kGalleryScreenshot

    // Menu strings (the marks follow the options).
    void MainMenuString(char* out, size_t size) const;

  private:
    void BuildButtonsPage();
    void BuildTextPage();
    void BuildBarsPage();
    void BuildDialogsPage();
    UIButton* AddButton(GalleryPage* page, TObject* parent, int32_t id, const char* label,
                        int32_t x, int32_t y, int32_t w, int32_t h, uint32_t style);
    UIStatic* AddStatic(TObject* parent, const char* text, int32_t x, int32_t y, int32_t w,
                        int32_t h, uint16_t placement, Colour565 colour);
    UIGroupBox* AddGroup(TObject* parent, const char* title, int32_t x, int32_t y, int32_t w,
                         int32_t h);
    void SetStatus(const char* format, ...);
    int32_t ShowDialog(const char* text, const char* title, int32_t flags);
    void RunMenu(int32_t x, int32_t y);
    void TakeScreenshot();

    Font font_, titleFont_, bigFont_;
    std::unique_ptr<Surface> tabImage_;
    std::unique_ptr<Surface> transportImage_, checkImage_, faceImage_, arrowImage_;
    ImageStrip checkStrip_, faceStrip_, arrowStrip_;
    UIToolBar tabs_, transport_;
    GalleryPage pages_[kGalleryPages];
    std::vector<std::unique_ptr<TObject>> objects_;  // every control of every page
    std::unique_ptr<ListsPage> lists_;  // after pages_: its controls leave page 5 first
    UIStatic* status_line_[kGalleryPages] = {};
    UIStatic* counter_ = nullptr;
    UIStatic* arrowCounter_ = nullptr;
    PopupMenu menus_[3];
    int32_t page_ = 0;
    int32_t repeatCount_ = 0;
    int32_t arrowValue_ = 50;
    int32_t quality_ = 41;
    bool loop_ = true, voiceGate_ = false;
    char status_[128] = {};
};
