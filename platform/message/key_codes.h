// Key codes carried by key-down and key-up messages (wParam).
#pragma once

enum : unsigned {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyShift = 16,
    kKeyControl = 17,
    kKeyAlt = 18,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKey0 = 48,    // '0'..'9' are 48..57
    kKeyA = 65,    // 'A'..'Z' are 65..90
    kKeyF1 = 112,  // F1..F12 are 112..123
};
