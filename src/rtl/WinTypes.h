#pragma once
// The few Windows-API types and message numbers the program's code is written against.
#include <cstdint>

using HWND = std::uintptr_t; // 0 is no window
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;

/// A window message as a handler sees it; `Result` is what SendMessage returns.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;

// Messages between link objects, protocol engine and their owner windows.
constexpr UINT WM_LINK_DATA = WM_USER + 400;
constexpr UINT WM_LINK_ABORT = WM_USER + 401;
constexpr UINT WM_LINK_CONNECTED = WM_USER + 402;
constexpr UINT WM_LINK_ERROR = WM_USER + 404;
constexpr UINT WM_LINK_STATUS = WM_USER + 405;
constexpr UINT WM_LINK_CALLBACK = WM_USER + 406;
constexpr UINT WM_DIALOG_CLOSED = WM_USER + 408;
constexpr UINT WM_CFG_RECEIVED = WM_USER + 409;
constexpr UINT WM_EXTSW_DATA = WM_USER + 410;
constexpr UINT WM_LINK_INNERDATA = WM_USER + 411;

constexpr DWORD INFINITE = 0xFFFFFFFFu;
