/*
 * Turns SDL key codes into the program's key codes, decides whether a key press will also bring
 * typed text, and reduces SDL's UTF-8 text input to one byte per character for character messages.
 */
#include "display/sdl_keys.h"

#include <SDL.h>

#include "platform/message/key_codes.h"

uint32_t KeyFromSdl(int32_t key) {
    // SDL's letter, digit and F1 to F12 codes each run in order, so each range maps by offset;
    // keys that fall outside these and the cases below give 0, which Translate drops.
    if (key >= SDLK_a && key <= SDLK_z) return kKeyA + static_cast<uint32_t>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return kKey0 + static_cast<uint32_t>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + static_cast<uint32_t>(key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return kKeyBackspace;
        case SDLK_TAB:
            return kKeyTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return kKeyEnter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return kKeyShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return kKeyControl;
        case SDLK_LALT:
        case SDLK_RALT:
            return kKeyAlt;
        case SDLK_ESCAPE:
            return kKeyEscape;
        case SDLK_SPACE:
            return kKeySpace;
        case SDLK_PAGEUP:
            return kKeyPageUp;
        case SDLK_PAGEDOWN:
            return kKeyPageDown;
        case SDLK_END:
            return kKeyEnd;
        case SDLK_HOME:
            return kKeyHome;
        case SDLK_LEFT:
            return kKeyLeft;
        case SDLK_UP:
            return kKeyUp;
        case SDLK_RIGHT:
            return kKeyRight;
        case SDLK_DOWN:
            return kKeyDown;
        case SDLK_INSERT:
            return kKeyInsert;
        case SDLK_DELETE:
            return kKeyDelete;
        default:
            return 0;
    }
}

bool KeyTypesText(int32_t key, uint32_t modifiers) {
    // Only the printable ASCII codes 32 to 126 with no Control, Alt or GUI held count as typing;
    // Shift does not stop it.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
    return key >= 32 && key < 127;
}

size_t TextToBytes(const char* text, size_t size, uint8_t* out, size_t outSize) {
    size_t count = 0, i = 0;
    while (i < size && text[i] && count < outSize) {
        uint8_t lead = static_cast<uint8_t>(text[i]);
        uint32_t code;
        size_t length;
        // The lead byte gives the sequence length and its payload bits; a stray continuation byte
        // or an invalid lead becomes one '?' and is skipped.
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else {
            out[count++] = '?';
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j < length; ++j) {
            // A sequence cut short by the end of the buffer or by a byte that is not a
            // continuation gives one '?', and scanning resumes at the byte that broke it.
            if (i + j >= size) break;
            uint8_t next = static_cast<uint8_t>(text[i + j]);
            if ((next & 0xC0) != 0x80) break;
            code = code << 6 | (next & 0x3F);
        }
        if (j < length) {
            out[count++] = '?';
            i += j;
            continue;
        }
        // Example: C3 A9 gives (3 << 6) | 0x29 = 233, which fits in one byte; code points above
        // 255 become '?'.
        out[count++] = code <= 255 ? static_cast<uint8_t>(code) : '?';
        i += length;
    }
    return count;
}
