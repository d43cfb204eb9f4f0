/*
 * Keeps objects in doubly linked child lists with first and last links and routes messages through
 * them. DefaultHandler offers a message to the children in order, stopping at the first non-zero
 * result; paint also draws the children's labels. The destructor unlinks the object, orphans its
 * children and clears any desktop reference to it. Labels are borrowed pointers after Setup and
 * owned copies after SetLabel. The remaining helpers convert coordinates, pass notifications to
 * parents or the application window, and place labels.
 */
#include "framework/object/object.h"

#include <cstring>

#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "platform/message/window.h"

namespace {

bool InChildList(const TObject* parent, const TObject* child) {
    if (!parent) return false;
    for (const TObject* c = parent->firstChild; c; c = c->next)
        if (c == child) return true;
    return false;
}

// Does nothing unless the child really is in its parent's list, so a child never inserted, or left
// over after RemoveAllChildren, cannot corrupt the parent's first and last links.
void Unlink(TObject* child) {
    TObject* parent = child->parent;
    if (!InChildList(parent, child)) return;
    if (child->previous)
        child->previous->next = child->next;
    else
        parent->firstChild = child->next;
    if (child->next)
        child->next->previous = child->previous;
    else
        parent->lastChild = child->previous;
    child->next = child->previous = nullptr;
}

}  // namespace

TObject::TObject() = default;

TObject::~TObject() {
    // The desktop it belongs to must not keep pointing at it: find that desktop while the
    // object is still in its tree.
    TObject* root = this;
    while (root->parent) root = root->parent;
    Unlink(this);
    // Children are orphaned, not destroyed, so none keeps pointing at this object.
    for (TObject* c = firstChild; c;) {
        TObject* following = c->next;
        c->parent = c->next = c->previous = nullptr;
        c = following;
    }
    // Both the tree's root and the current desktop are cleared, which covers an object already out
    // of the tree. A desktop being destroyed skips itself.
    for (TObject* owner : {root, static_cast<TObject*>(CurrentDesktop)}) {
        if (!owner || owner == this || owner->kind != KIND_DESKTOP) continue;
        TDesktop* desktop = static_cast<TDesktop*>(owner);
        if (desktop->capture == this) desktop->capture = nullptr;
        if (desktop->focus == this) desktop->focus = nullptr;
        if (desktop->overlay == this) desktop->overlay = nullptr;
    }
}

intptr_t TObject::HandleMessage(uint32_t, uintptr_t, intptr_t) {
    return 0;
}

intptr_t TObject::DefaultHandler(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Pen messages are routed by the desktop's hit test and commands reach parents through Notify,
    // so neither is offered to children.
    if (message == kMsgCommand || (message >= kMsgPenMove && message <= kMsgPenUp)) return 0;
    if (message == kMsgPaint) {
        if (flags & OBJ_OVERLAY) return 0;  // its children wait for the desktop's overlay pass
        Surface* surface = reinterpret_cast<Surface*>(wParam);
        for (TObject* child = firstChild; child;) {
            // The next sibling is saved first so a child that unlinks itself during the call does
            // not end the walk.
            TObject* following = child->next;
            if (child->flags & OBJ_VISIBLE) {
                // This is read before the child paints because its paint may clear OBJ_DIRTY. The
                // label is drawn on a full pass (lParam 0) or when the child was dirty.
                bool wasDirty = child->flags & OBJ_DIRTY;
                intptr_t result = child->HandleMessage(message, wParam, lParam);
                if (!lParam || wasDirty) DrawLabel(child, surface);
                if (result) return result;
            }
            child = following;
        }
        return 0;
    }
    for (TObject* child = firstChild; child;) {
        TObject* following = child->next;
        if (intptr_t result = child->HandleMessage(message, wParam, lParam)) return result;
        child = following;
    }
    return 0;
}

void Move(TObject* object, int32_t x, int32_t y, int32_t width, int32_t height) {
    object->x = x;
    object->y = y;
    object->width = width;
    object->height = height;
    // Each side keeps its low 16 bits: 320 by 240 gives 0x00F00140.
    object->HandleMessage(kMsgSize, 0,
                          static_cast<intptr_t>((static_cast<uint32_t>(width) & 0xFFFF) |
                                                (static_cast<uint32_t>(height) & 0xFFFF) << 16));
}

void SetFlags(TObject* object, uint16_t flags) {
    object->flags = flags;
}

void Setup(TObject* object, int32_t id, const char* label, uint16_t placement) {
    object->id = id;
    // The copy made by SetLabel goes, unless it is the very text given (setting up an object
    // again with its own label must not leave the label pointing at freed memory).
    if (label != object->ownedLabel_.get()) object->ownedLabel_.reset();
    object->label = label;
    object->labelPlacement = placement;
    object->flags |= OBJ_DIRTY;
}

void SetLabel(TObject* object, const char* text, uint16_t placement) {
    // A null text gives an empty label.
    size_t length = text ? std::strlen(text) : 0;
    std::unique_ptr<char[]> copy(new char[length + 1]);
    if (length) std::memcpy(copy.get(), text, length);
    copy[length] = 0;
    object->ownedLabel_ = std::move(copy);
    object->label = object->ownedLabel_.get();
    object->flags |= OBJ_HAS_LABEL | OBJ_DIRTY;
    object->labelPlacement = placement | LABEL_INSIDE;
}

void Insert(TObject* parent, TObject* child) {
    if (!parent || !child || parent == child) return;
    // Inserting an object that is still in a list would make that list a loop.
    Unlink(child);
    child->parent = parent;
    child->next = nullptr;
    child->previous = parent->lastChild;
    if (parent->lastChild)
        parent->lastChild->next = child;
    else
        parent->firstChild = child;
    parent->lastChild = child;
}

// Children keep their parent and sibling links; a later Unlink finds them outside the list and
// leaves it alone.
void RemoveAllChildren(TObject* object) {
    object->firstChild = object->lastChild = nullptr;
}

// The object's own position is excluded, so the point given is relative to its parent, as
// DrawLabel's object x and y are.
void ToScreen(const TObject* object, int32_t* x, int32_t* y) {
    for (const TObject* a = object->parent; a; a = a->parent) {
        *x += a->x;
        *y += a->y;
    }
}

// The object's own position and the desktop's are included too, so a window point becomes relative
// to the object's top-left.
void ToLocal(const TObject* object, int32_t* x, int32_t* y) {
    for (const TObject* a = object; a; a = a->parent) {
        *x -= a->x;
        *y -= a->y;
    }
}

void Notify(TObject* object, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The parent's result is ignored, and the post happens either way.
    if (object->parent) object->parent->HandleMessage(message, wParam, lParam);
    if (object->flags & OBJ_NOTIFY_APP) PostToApp(message, wParam, lParam);
}

void PostToApp(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (CurrentDesktop && CurrentDesktop->window)
        PostMessage(CurrentDesktop->window, message, wParam, lParam);
}

void DrawLabel(TObject* object, Surface* surface) {
    if (!CurrentDesktop || !CurrentDesktop->font || !surface) return;
    if (!(object->flags & OBJ_HAS_LABEL) || !object->label) return;
    Font* font = CurrentDesktop->font;
    int32_t tw = TextWidth(font, object->label, 0);
    int32_t fh = font->height;
    int32_t L = object->x, T = object->y, W = object->width, H = object->height;
    uint16_t p = object->labelPlacement;
    bool inside = p & LABEL_INSIDE;
    int32_t x, y;
    int32_t middleY = T + (H - fh) / 2;
    // The first placement bit in this order wins: left, right, above, below, top-left, otherwise
    // centred. Outside left with a 40-pixel text puts x at L - 45.
    if (p & LABEL_LEFT) {
        x = inside ? L + 5 : L - tw - 5;
        y = middleY;
    } else if (p & LABEL_RIGHT) {
        x = inside ? L + W - tw - 5 : L + W + 5;
        y = middleY;
    } else if (p & LABEL_ABOVE) {
        x = L + (W - tw) / 2;
        y = inside ? T + 5 : T - fh;
    } else if (p & LABEL_BELOW) {
        x = L + (W - tw) / 2;
        y = inside ? T + H - fh - 5 : T + H + 2;
    } else if (p & LABEL_TOP_LEFT) {
        x = inside ? L + 5 : L;
        y = inside ? T + 5 : T - fh;
    } else {
        x = L + (W - tw) / 2;
        y = middleY;
    }
    // The pressed shift applies only to labels inside the object.
    if (inside && (p & LABEL_PRESSED) && !(p & LABEL_NO_SHIFT)) {
        ++x;
        ++y;
    }
    ToScreen(object, &x, &y);
    DrawText(font, surface, x, y, object->label, object->labelColour, 0);
}
