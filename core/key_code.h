#pragma once

// A key as one number, whichever GLUT callback reported it: a character of the keyboard
// callback (letters in lower case, so Shift and Caps Lock do not matter), or kSpecialKeyBase
// plus a code of the special callback (arrows, function keys). Kept in the settings file.
constexpr int kSpecialKeyBase = 256;

constexpr int characterKeyCode(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
constexpr int specialKeyCode(int glutKey) {
    return kSpecialKeyBase + glutKey;
}

// GLUT's codes, which every GLUT gives the same values.
constexpr int kKeyF1 = specialKeyCode(1);
constexpr int kKeyF11 = specialKeyCode(11);
constexpr int kKeyF12 = specialKeyCode(12);
constexpr int kKeyLeft = specialKeyCode(100);
constexpr int kKeyUp = specialKeyCode(101);
constexpr int kKeyRight = specialKeyCode(102);
constexpr int kKeyDown = specialKeyCode(103);
constexpr int kKeyPageUp = specialKeyCode(104);
constexpr int kKeyInsert = specialKeyCode(108);

// A key a player may bind: a printable character that is not a capital, a function key, or
// Home, End, Page Up, Page Down and Insert. Escape, Enter, Tab, Backspace, Delete and the arrows
// always do the same and are never bound.
constexpr bool isBindableKeyCode(int code) {
    if (code >= ' ' && code <= '~') {
        return !(code >= 'A' && code <= 'Z');
    }
    return (code >= kKeyF1 && code <= kKeyF12) || (code >= kKeyPageUp && code <= kKeyInsert);
}
