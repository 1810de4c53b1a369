#pragma once
// What a page hands the frames it makes (rows, pickers, address entries): its own document,
// context, service object and host.
#include "ui/kit/CfgPage.h"

inline TPageArgs SubFrameArgs(const TCfgPage& page) {
    TPageArgs args;
    args.Doc = &page.Doc();
    args.Ctx = &page.Ctx();
    args.GlobalFkt = &page.Gf();
    args.Host = page.Host();
    return args;
}
