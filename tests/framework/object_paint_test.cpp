// Object tree painting: order, overlay, partial painting, labels and the tree operations.
#include <gtest/gtest.h>

#include <cstring>

#include "display/display.h"
#include "display/headless_display.h"
#include "object_fixture.h"
#include "shell_fixture.h"

namespace {

// Each test gets a fresh display, a desktop attached to it with the one-glyph block font, and a
// 240 x 320 surface cleared to 0, so any non-zero pixel that InkBox finds was drawn by the test.
class ObjectPaintTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        DisplayParams p;
        display = DisplayCreate(nullptr, &p);
        // ASSERT in SetUp stops the test early if the desktop cannot attach, since every later
        // step paints through that desktop.
        ASSERT_EQ(Attach(&desktop, display, nullptr), 1);
        font = BlockFont();
        // Labels are drawn only when the desktop has a font, so the label tests depend on this
        // call; the label test later sets the font to null to check that case.
        SetFont(&desktop, font.get());
        surface = CreateSurface(240, 320);
        ClearSurface(surface.get(), 0);
    }
    void TearDown() override {
        DisplayDestroy(display);
        ShellFixture::TearDown();
    }
    // The fixture's vector owns every object it creates, and all of them log into the same shared
    // log, so the order of entries in the log is the order in which messages reached the objects
    // across the whole tree.
    LoggingObject* Add(TObject* parent, const char* name, int x, int y, int w, int h) {
        objects.push_back(std::make_unique<LoggingObject>(&log, name));
        LoggingObject* o = objects.back().get();
        // Move comes before Insert, so the object has its size before it joins the tree.
        Move(o, x, y, w, h);
        Insert(parent, o);
        return o;
    }
    // Keeps only the paint entries, in the order they were logged, so a test can compare the order
    // in which objects were painted.
    std::vector<std::string> Painted() const {
        std::vector<std::string> names;
        for (const Received& r : log)
            if (r.message == kMsgPaint) names.push_back(r.name);
        return names;
    }
    // The surface pointer travels in wParam; a non-zero partial in lParam makes LoggingObject skip
    // any object whose OBJ_DIRTY flag is clear.
    void Paint(int partial) {
        desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(surface.get()), partial);
    }

    Display* display = nullptr;
    TDesktop desktop;
    std::unique_ptr<Font> font;
    std::unique_ptr<Surface> surface;
    std::vector<Received> log;
    // Members are destroyed in reverse order, so these objects are destroyed while the desktop,
    // surface and log still exist; the last test shows that destroying an object clears the
    // pointers its desktop holds to it.
    std::vector<std::unique_ptr<LoggingObject>> objects;
};

TEST_F(ObjectPaintTest, ParentsPaintBeforeChildrenAndTheOverlayLast) {
    LoggingObject* a = Add(&desktop, "a", 0, 0, 100, 100);
    Add(a, "a1", 0, 0, 10, 10);
    Add(a, "a2", 0, 0, 10, 10);
    LoggingObject* menu = Add(&desktop, "menu", 0, 0, 100, 100);
    Add(menu, "item", 0, 0, 10, 10);
    Add(&desktop, "c", 0, 0, 10, 10);
    LoggingObject* hidden = Add(&desktop, "hidden", 0, 0, 10, 10);
    hidden->flags &= ~OBJ_VISIBLE;
    Add(hidden, "under hidden", 0, 0, 10, 10);

    // SetOverlay returns the previous overlay, which is null here, and marks the new one with
    // OBJ_OVERLAY.
    EXPECT_EQ(SetOverlay(menu), nullptr);
    EXPECT_TRUE(menu->flags & OBJ_OVERLAY);
    Paint(0);
    // The overlay "menu" keeps its place among its siblings, but its child "item" comes after all
    // other objects; the hidden object and its child are never painted.
    EXPECT_EQ(Painted(), (std::vector<std::string>{"a", "a1", "a2", "menu", "c", "item"}));
    EXPECT_TRUE(menu->flags & OBJ_OVERLAY);  // set again after the overlay pass

    // Moving the overlay clears the mark on the previous one.
    EXPECT_EQ(SetOverlay(a), menu);
    EXPECT_FALSE(menu->flags & OBJ_OVERLAY);
    log.clear();
    Paint(0);
    // With "a" as the overlay, its children a1 and a2 move to the end instead, after "menu",
    // "item" and "c".
    EXPECT_EQ(Painted(), (std::vector<std::string>{"a", "menu", "item", "c", "a1", "a2"}));
    SetOverlay(nullptr);
    EXPECT_FALSE(a->flags & OBJ_OVERLAY);
}

TEST_F(ObjectPaintTest, PartialPaintingSkipsCleanControlsAndTheirLabels) {
    LoggingObject* clean = Add(&desktop, "clean", 20, 20, 40, 20);
    LoggingObject* changed = Add(&desktop, "changed", 20, 100, 40, 20);
    SetLabel(clean, "A", 0);
    SetLabel(changed, "A", 0);
    // 0xFFFF is non-zero, so the label pixels show up in InkBox on the surface that was cleared to
    // 0.
    clean->labelColour = changed->labelColour = 0xFFFF;
    Paint(0);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"clean", "changed"}));
    int l, t, r, b;
    ASSERT_TRUE(InkBox(surface.get(), &l, &t, &r, &b));
    // The clean control sits at y 20 and the changed one at y 100, so ink both above and below row
    // 100 shows that both labels were drawn.
    EXPECT_LT(t, 100);
    EXPECT_GT(b, 100);  // both labels drawn

    ClearSurface(surface.get(), 0);
    log.clear();
    changed->flags |= OBJ_DIRTY;
    // Only "changed" has OBJ_DIRTY set; LoggingObject's paint handler clears the flag again, the
    // way a control does.
    Paint(1);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"changed"}));
    ASSERT_TRUE(InkBox(surface.get(), &l, &t, &r, &b));
    EXPECT_GE(t, 100);  // only the changed control's label

    // Painting everything (partial = 0) redraws clean controls too.
    log.clear();
    Paint(0);
    EXPECT_EQ(Painted(), (std::vector<std::string>{"clean", "changed"}));
}

TEST_F(ObjectPaintTest, LabelsArePlacedAroundOrInsideTheirObject) {
    // Object (40, 50, 60, 30) inside a parent at (10, 20); label "AA": 8 x 6 pixels.
    LoggingObject* panel = Add(&desktop, "panel", 10, 20, 200, 200);
    LoggingObject* object = Add(panel, "object", 40, 50, 60, 30);
    object->labelColour = 0xFFFF;
    // L and T are the object's screen position, the parent's (10, 20) plus the object's (40, 50);
    // tw is two 4-pixel glyphs. For example, LABEL_LEFT gives x = 50 - 8 - 5 = 37 and y = 70 + (30
    // - 6) / 2 = 82.
    const int L = 50, T = 70, W = 60, H = 30, tw = 8, fh = 6;
    struct Case {
        uint16_t placement;
        int x, y;
    } cases[] = {
        {LABEL_LEFT, L - tw - 5, T + (H - fh) / 2},
        {LABEL_LEFT | LABEL_INSIDE, L + 5, T + (H - fh) / 2},
        {LABEL_RIGHT, L + W + 5, T + (H - fh) / 2},
        {LABEL_RIGHT | LABEL_INSIDE, L + W - tw - 5, T + (H - fh) / 2},
        {LABEL_ABOVE, L + (W - tw) / 2, T - fh},
        {LABEL_ABOVE | LABEL_INSIDE, L + (W - tw) / 2, T + 5},
        {LABEL_BELOW, L + (W - tw) / 2, T + H + 2},
        {LABEL_BELOW | LABEL_INSIDE, L + (W - tw) / 2, T + H - fh - 5},
        {LABEL_TOP_LEFT, L, T - fh},
        {LABEL_TOP_LEFT | LABEL_INSIDE, L + 5, T + 5},
        {0, L + (W - tw) / 2, T + (H - fh) / 2},
        {LABEL_INSIDE | LABEL_PRESSED, L + (W - tw) / 2 + 1, T + (H - fh) / 2 + 1},
        {LABEL_INSIDE | LABEL_PRESSED | LABEL_NO_SHIFT, L + (W - tw) / 2, T + (H - fh) / 2},
        {LABEL_PRESSED, L + (W - tw) / 2, T + (H - fh) / 2},
        {LABEL_LEFT | LABEL_RIGHT, L - tw - 5, T + (H - fh) / 2},  // left wins
    };
    static const char kText[] = "AA";
    for (const Case& c : cases) {
        ::Setup(object, 3, kText, c.placement);
        // The flag is set explicitly after Setup, so DrawLabel has a label to draw in every case.
        object->flags |= OBJ_HAS_LABEL;
        ClearSurface(surface.get(), 0);
        DrawLabel(object, surface.get());
        int l, t, r, b;
        // The placement is streamed into the message so that a failure names the case that failed.
        ASSERT_TRUE(InkBox(surface.get(), &l, &t, &r, &b)) << c.placement;
        EXPECT_EQ(l, c.x) << c.placement;
        EXPECT_EQ(t, c.y) << c.placement;
        // The width and height checks confirm that exactly both glyphs were drawn at full size,
        // without clipping.
        EXPECT_EQ(r - l + 1, tw);
        EXPECT_EQ(b - t + 1, fh);
    }
    // No label flag, no font: nothing is drawn.
    ClearSurface(surface.get(), 0);
    object->flags &= ~OBJ_HAS_LABEL;
    DrawLabel(object, surface.get());
    int l, t, r, b;
    EXPECT_FALSE(InkBox(surface.get(), &l, &t, &r, &b));
    object->flags |= OBJ_HAS_LABEL;
    SetFont(&desktop, nullptr);
    DrawLabel(object, surface.get());
    EXPECT_FALSE(InkBox(surface.get(), &l, &t, &r, &b));
}

TEST_F(ObjectPaintTest, SetLabelOwnsACopyAndSetupKeepsThePointer) {
    TObject object;
    EXPECT_EQ(object.flags, OBJ_VISIBLE);
    EXPECT_EQ(object.labelPlacement, LABEL_BELOW);
    char text[] = "Record";
    // SetLabel copies the text, so the strcpy that follows must not show up in object.label.
    SetLabel(&object, text, LABEL_LEFT);
    std::strcpy(text, "Other!");
    EXPECT_STREQ(object.label, "Record");
    // The test expects LABEL_LEFT passed to SetLabel to come back with LABEL_INSIDE added.
    EXPECT_EQ(object.labelPlacement, LABEL_LEFT | LABEL_INSIDE);
    EXPECT_EQ(object.flags, OBJ_VISIBLE | OBJ_HAS_LABEL | OBJ_DIRTY);
    SetLabel(&object, nullptr, LABEL_INSIDE);
    EXPECT_STREQ(object.label, "");
    EXPECT_EQ(object.labelPlacement, LABEL_INSIDE);

    // Flags are reset first, so the OBJ_DIRTY checked below must come from Setup itself.
    object.flags = OBJ_VISIBLE;
    ::Setup(&object, 12, text, LABEL_ABOVE);
    // Setup stores the caller's pointer instead of a copy, so the label is the same address as
    // text.
    EXPECT_EQ(object.label, text);
    EXPECT_EQ(object.id, 12);
    EXPECT_EQ(object.labelPlacement, LABEL_ABOVE);
    EXPECT_TRUE(object.flags & OBJ_DIRTY);

    // Setting the object up again with its own copied label keeps that copy alive.
    SetLabel(&object, "Pause", LABEL_LEFT);
    ::Setup(&object, 13, object.label, LABEL_RIGHT);
    TObject other;
    // "Xxxxx" needs the same 6 bytes as "Pause". If Setup had freed the copy it was given, this
    // allocation could reuse that block, and the STREQ below would catch it.
    SetLabel(&other, "Xxxxx", LABEL_LEFT);  // would take over a freed block of that size
    EXPECT_STREQ(object.label, "Pause");
    EXPECT_EQ(object.labelPlacement, LABEL_RIGHT);
}

TEST_F(ObjectPaintTest, MoveReportsTheSizeAndPositionsConvertThroughTheTree) {
    LoggingObject* outer = Add(&desktop, "outer", 10, 20, 100, 100);
    LoggingObject* inner = Add(outer, "inner", 5, 6, 30, 40);
    log.clear();
    // One kMsgSize is the only message expected: its lParam carries the width in the low word and
    // the height in the high word, and nothing is painted.
    Move(inner, 7, 8, 300, 41);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, kMsgSize);
    EXPECT_EQ(LowWord(static_cast<uintptr_t>(log[0].lParam)), 300u);
    EXPECT_EQ(HighWord(static_cast<uintptr_t>(log[0].lParam)), 41u);
    int x = 1, y = 2;
    // With outer at (10, 20) and inner moved to (7, 8), the expected values trace as ToScreen
    // giving 1 + 10 and 2 + 20, and ToLocal giving 30 - 7 - 10 and 40 - 8 - 20.
    ToScreen(inner, &x, &y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
    x = 30;
    y = 40;
    ToLocal(inner, &x, &y);
    EXPECT_EQ(x, 13);
    EXPECT_EQ(y, 12);
}

TEST_F(ObjectPaintTest, InsertAppendsAndNeverLoopsRemoveAllChildrenEmptiesTheList) {
    LoggingObject* a = Add(&desktop, "a", 0, 0, 1, 1);
    LoggingObject* b = Add(&desktop, "b", 0, 0, 1, 1);
    LoggingObject* c = Add(&desktop, "c", 0, 0, 1, 1);
    Insert(&desktop, a);  // again: moves to the end instead of making a loop
    std::vector<TObject*> order;
    // The walk stops after 10 steps, so a cycle in the sibling links fails the comparison instead
    // of hanging the test.
    for (TObject* o = desktop.firstChild; o && order.size() < 10; o = o->next) order.push_back(o);
    EXPECT_EQ(order, (std::vector<TObject*>{b, c, a}));
    EXPECT_EQ(desktop.lastChild, a);
    EXPECT_EQ(a->previous, c);

    RemoveAllChildren(&desktop);
    EXPECT_EQ(desktop.firstChild, nullptr);
    EXPECT_EQ(b->parent, &desktop);  // the children are not touched
    log.clear();
    Paint(0);
    // After the children are removed the list is empty, so a paint reaches none of them.
    EXPECT_TRUE(Painted().empty());
    // Building the screen again from the same objects works.
    Insert(&desktop, c);
    Insert(&desktop, b);
    order.clear();
    for (TObject* o = desktop.firstChild; o && order.size() < 10; o = o->next) order.push_back(o);
    EXPECT_EQ(order, (std::vector<TObject*>{c, b}));
}

// Each paint advances desktop.tick. The phase is expected to hold through tick 14 and to flip once
// tick reaches 15; after tick 30, the next paint wraps it to 0.
TEST_F(ObjectPaintTest, TheTickDrivesTheCaretPhase) {
    EXPECT_TRUE(CursorPhase(&desktop));
    for (int i = 0; i < 14; ++i) Paint(0);
    EXPECT_EQ(desktop.tick, 14);
    EXPECT_TRUE(CursorPhase(&desktop));
    Paint(0);
    EXPECT_FALSE(CursorPhase(&desktop));
    for (int i = 0; i < 15; ++i) Paint(0);
    EXPECT_EQ(desktop.tick, 30);
    Paint(0);
    EXPECT_EQ(desktop.tick, 0);
}

TEST_F(ObjectPaintTest, DrawDesktopPaintsOverTheBackgroundAndPresents) {
    HeadlessDisplay* headless = AsHeadless(display);
    auto background = CreateSurface(240, 320);
    ClearSurface(background.get(), 0x07E0);
    struct Box : TObject {
        intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t) override {
            if (message == kMsgPaint)
                FillRect(reinterpret_cast<Surface*>(wParam), 10, 10, 19, 19, 0xF800, 0);
            return 0;
        }
    } box;
    Move(&box, 10, 10, 10, 10);
    Insert(&desktop, &box);
    DrawDesktop(&desktop, background.get(), 0);
    // One DrawDesktop is expected to present exactly one frame, with the background at pixel 0 and
    // the box's fill at pixel (15, 15), which is index 15 * 240 + 15.
    ASSERT_EQ(headless->PresentCount(), 1);
    EXPECT_EQ(headless->Frame()[0], 0x07E0);
    EXPECT_EQ(headless->Frame()[15 * 240 + 15], 0xF800);

    // With the display unavailable the back buffer cannot be locked, and DrawDesktop presents
    // nothing, so the count stays at 1.
    headless->SetAvailable(false);
    EXPECT_EQ(LockBackBuffer(&desktop), nullptr);
    DrawDesktop(&desktop, background.get(), 0);
    EXPECT_EQ(headless->PresentCount(), 1);
}

TEST_F(ObjectPaintTest, AttachSizesTheDesktopAndNeedsADisplay) {
    TDesktop other;
    EXPECT_EQ(Attach(&other, display, nullptr), 1);
    // Attach makes the attached desktop current and gives it the display's 240 x 320 size.
    EXPECT_EQ(CurrentDesktop, &other);
    EXPECT_EQ(other.width, 240);
    EXPECT_EQ(other.height, 320);
    EXPECT_EQ(other.kind, KIND_DESKTOP);
    TDesktop blind;
    EXPECT_EQ(Attach(&blind, nullptr, nullptr), 0);
    EXPECT_EQ(LockBackBuffer(&blind), nullptr);
    // Drawing a desktop with no display and a null background is expected to return without doing
    // anything.
    DrawDesktop(&blind, nullptr, 0);
    // Notifications without a window go nowhere.
    PostToApp(kMsgCommand, 1, 0);
    // Wait(0) returning false shows that nothing was queued for the current thread.
    EXPECT_FALSE(CurrentThreadQueue()->Wait(0));
    // This makes the fixture's desktop current again, so CurrentDesktop is not left pointing at
    // the local "other", which is destroyed when the test ends.
    Attach(&desktop, display, nullptr);
}

TEST_F(ObjectPaintTest, ADestroyedObjectLeavesNoPointerInItsDesktopEvenWhenItIsNotCurrent) {
    TDesktop screen;  // not the current desktop
    auto* control = new TObject();
    Insert(&screen, control);
    screen.focus = control;
    screen.capture = control;
    screen.overlay = control;
    // Deleting the control must clear its sibling link and the focus, capture and overlay pointers
    // in "screen", even though "screen" is not the current desktop.
    delete control;
    EXPECT_EQ(screen.firstChild, nullptr);
    EXPECT_EQ(screen.focus, nullptr);
    EXPECT_EQ(screen.capture, nullptr);
    EXPECT_EQ(screen.overlay, nullptr);
}

}  // namespace
