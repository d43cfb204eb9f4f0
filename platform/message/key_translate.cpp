// Key-to-character translation for key-down messages.
#include "platform/message/key_codes.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

// The character of a key without modifiers, 0 for keys that have none.
unsigned KeyCharacter(unsigned key) {
    // Letters come out lower case whatever the shift state: kKeyA + 2 (67) gives 'c' (99).
    if (key >= kKeyA && key < kKeyA + 26) return key - kKeyA + 'a';
    // Digit codes already equal their characters '0'..'9', so they pass through unchanged.
    if (key >= kKey0 && key < kKey0 + 10) return key;
    switch (key) {
        case kKeyBackspace:
        case kKeyTab:
        case kKeyEnter:
        case kKeyEscape:
        case kKeySpace:
            return key;
        default:
            return 0;
    }
}

}  // namespace

int TranslateMessage(const Message* message) {
    if (!message || message->message != kMsgKeyDown) return 0;
    // The host delivers this key's character itself, so making one here would type it twice.
    if (message->lParam & kKeyTextFollows) return 0;
    unsigned character = KeyCharacter(static_cast<unsigned>(message->wParam));
    if (!character) return 0;
    // The character message keeps the key's lParam; without a window it goes to the calling
    // thread's queue instead.
    if (message->window) return PostMessage(message->window, kMsgChar, character, message->lParam);
    return CurrentThreadQueue()->Post(Message{nullptr, kMsgChar, character, message->lParam, 0});
}
