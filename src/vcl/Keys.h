#pragma once
// Virtual key codes and shift states, with the platform's values.
#include "rtl/WinTypes.h"

constexpr WORD VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
               VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
               VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_DECIMAL = 0x6E, VK_F1 = 0x70, VK_F2 = 0x71,
               VK_F5 = 0x74, VK_OEM_PERIOD = 0xBE;

/// The mouse buttons held come in the same set, as the platform's mouse events give them.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

/// The virtual key a typed character comes with ('a' -> 'A', '1' -> '1', '.' -> the main
/// keyboard's period key); 0 for others.
WORD VirtualKeyOf(char cp1252Char);
