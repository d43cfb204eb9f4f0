// Test objects for the object tree tests: objects that log what reaches them, and a tiny font
// whose one glyph is a solid block, so labels can be found by their pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/object/object.h"
#include "framework/surface/primitives.h"
#include "platform/message/message.h"

struct Received {
    std::string name;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Logs every message; paints by logging its name and (with partial painting) only when dirty,
// clearing the dirty flag like a control; passes everything on to its children.
class LoggingObject : public TObject {
  public:
    LoggingObject(std::vector<Received>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message == kMsgPaint) {
            if (lParam && !(flags & OBJ_DIRTY)) return DefaultHandler(message, wParam, lParam);
            flags &= ~OBJ_DIRTY;
        }
        log_->push_back({name_, message, wParam, lParam});
        if (message >= kMsgPenMove && message <= kMsgPenUp) return consumesPen;
        if (message == kMsgTimer || message == kMsgKeyDown || message == kMsgChar ||
            message == kMsgCommand)
            return consumes;
        return DefaultHandler(message, wParam, lParam);
    }
    intptr_t consumesPen = 1;
    intptr_t consumes = 0;

  private:
    std::vector<Received>* log_;
    std::string name_;
};

// A font of height 6 whose only glyph, 'A', is a 4-pixel-wide solid block.
inline std::unique_ptr<Font> BlockFont() {
    auto font = std::make_unique<Font>();
    font->glyphCount = 1;
    font->height = 6;
    font->width['A'] = 4;
    font->xOffset['A'] = 0;
    font->image = CreateSurface(4, 6);
    ClearSurface(font->image.get(), 0x001F);  // full coverage
    return font;
}

// Bounding box of the pixels that are not black; false when all are black.
inline bool InkBox(const Surface* s, int* left, int* top, int* right, int* bottom) {
    *left = *top = 1 << 30;
    *right = *bottom = -1;
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
            if (s->Row(y)[x]) {
                if (x < *left) *left = x;
                if (x > *right) *right = x;
                if (y < *top) *top = y;
                if (y > *bottom) *bottom = y;
            }
    return *right >= 0;
}
