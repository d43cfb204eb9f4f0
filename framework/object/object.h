// TObject: the base of every screen object. Objects form trees (a parent, its children in
// insertion order) whose root is a TDesktop; messages use the window-message numbers as event
// codes, and a handler returns non-zero when it consumed a message. Trees never own objects.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/surface.h"

// Object flags.
enum : uint16_t {
    OBJ_VISIBLE = 0x0001,
    OBJ_DISABLED = 0x0002,  // pen messages are dropped
    OBJ_HAS_LABEL = 0x0004,
    OBJ_NOTIFY_APP = 0x0008,  // notifications are also posted to the application window
    OBJ_FOCUSED = 0x0010,
    OBJ_FOCUSABLE = 0x0020,
    OBJ_OVERLAY = 0x0040,  // children painted last, by the desktop
    OBJ_DIRTY = 0x0080,    // needs repainting
};

// Label placement.
enum : uint16_t {
    LABEL_LEFT = 0x01,
    LABEL_RIGHT = 0x02,
    LABEL_ABOVE = 0x04,
    LABEL_BELOW = 0x08,
    LABEL_INSIDE = 0x10,
    LABEL_TOP_LEFT = 0x20,
    LABEL_PRESSED = 0x40,   // with LABEL_INSIDE: the label moves by (1, 1)
    LABEL_NO_SHIFT = 0x80,  // cancels the pressed shift
};

// Object kinds; radio groups and scroll bar buttons test them.
enum : uint16_t {
    KIND_OBJECT = 0,  // also the keypad
    KIND_DESKTOP = 1,
    KIND_BUTTON = 2,
    KIND_SCROLL_BAR = 3,
    KIND_LIST_BOX = 4,
    KIND_FILE_LIST = 5,
    KIND_GROUP_BOX = 6,
    KIND_EDIT = 7,
    KIND_STATIC = 8,
    KIND_COMBO = 9,
};

class TObject {
  public:
    // Visible only, label below, kind 0, no label, no links.
    TObject();

    // Slot 0: offers the message to the children (paint walks them in order); shared by all.
    virtual intptr_t DefaultHandler(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Slot 1: the class's own handler; the base handles nothing.
    virtual intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);

    // Leaves its tree (an object dropped while still linked would leave its parent, children
    // and desktop pointing at freed memory).
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    int32_t x = 0, y = 0;  // relative to the parent's top-left
    int32_t width = 0, height = 0;
    // Pixels past the right and bottom edges that still take the pen: a part the object draws
    // outside its bounds (a slider's thumb hanging below a thin groove).
    int32_t hitRight = 0, hitBelow = 0;
    uint16_t flags = OBJ_VISIBLE;
    uint16_t labelPlacement = LABEL_BELOW;
    int32_t id = 0;  // reported in notifications; -1 for objects that report nothing
    uint16_t kind = KIND_OBJECT;
    const char* label = nullptr;  // markup text
    Colour565 labelColour = 0;
    TObject* parent = nullptr;
    TObject* firstChild = nullptr;
    TObject* lastChild = nullptr;
    TObject* next = nullptr;
    TObject* previous = nullptr;

  private:
    friend void Setup(TObject*, int32_t, const char*, uint16_t);
    friend void SetLabel(TObject*, const char*, uint16_t);
    std::unique_ptr<char[]> ownedLabel_;  // the copy made by SetLabel
};

// Sets position and size, then sends the object message 5 with lParam = width | height << 16.
void Move(TObject* object, int32_t x, int32_t y, int32_t width, int32_t height);
// Replaces the flag word.
void SetFlags(TObject* object, uint16_t flags);
// Id, label (the pointer is kept, not copied) and placement; marks the object dirty.
void Setup(TObject* object, int32_t id, const char* label, uint16_t placement);
// Stores a copy of the text as the label (inside the object: placement | LABEL_INSIDE); sets
// OBJ_HAS_LABEL and marks the object dirty.
void SetLabel(TObject* object, const char* text, uint16_t placement);
// Appends the child to the parent's children (taking it out of a list it is still in first).
void Insert(TObject* parent, TObject* child);
// Empties the child list; the children themselves are not touched.
void RemoveAllChildren(TObject* object);
// Adds the positions of all ancestors (not the object's own) to the point.
void ToScreen(const TObject* object, int32_t* x, int32_t* y);
// Subtracts the positions of all ancestors and of the object itself.
void ToLocal(const TObject* object, int32_t* x, int32_t* y);
// Gives the message to the parent's handler, then with OBJ_NOTIFY_APP posts it to the
// application window.
void Notify(TObject* object, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts to the window of the current desktop; nothing without one.
void PostToApp(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Draws the object's label with the current desktop's font at its placement.
void DrawLabel(TObject* object, Surface* surface);
