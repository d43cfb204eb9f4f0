// Host keyboard input in the program's terms: SDL key codes to the program's key codes, and
// typed UTF-8 text to the program's 8-bit characters.
#pragma once

#include <cstddef>
#include <cstdint>

// The program's key code for an SDL key code (SDL_Keycode), 0 for keys the program has no
// code for.
uint32_t KeyFromSdl(int32_t sdlKey);
// Whether the key's character comes as typed text (a printable key without Control, Alt or
// the system key held), so that no character is made from the key itself.
bool KeyTypesText(int32_t sdlKey, uint32_t sdlModifiers);
// Decodes up to `size` bytes of NUL-terminated UTF-8 into 8-bit characters (code points up to
// 255 as themselves, others and malformed sequences as '?'); returns the count written to
// `out`, at most outSize.
size_t TextToBytes(const char* text, size_t size, uint8_t* out, size_t outSize);
