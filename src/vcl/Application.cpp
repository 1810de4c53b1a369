/*
 * Holds the one application object and the one screen, and passes loop and message box calls on to
 * the rtl services.
 */
#include "vcl/Application.h"

#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/EventLoop.h"
#include "vcl/Form.h"

namespace {
TApplication theApplication;
TScreen theScreen;
} // namespace

TApplication* const Application = &theApplication;
TScreen* const Screen = &theScreen;

void TApplication::Run() {
    if (MainForm) MainForm->Show();
    rtl::EventLoop::Get().RunModal([this] { return terminated_; });
}

void TApplication::Terminate() {
    // The flag must be set before the post, so that the woken loop finds its end condition true.
    // It stays set until ResetTerminated.
    terminated_ = true;
    rtl::EventLoop::Get().Post([] {}); // wakes a waiting loop
}

void TApplication::ProcessMessages() {
    rtl::EventLoop::Get().ProcessMessages();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return rtl::Dialogs().MessageBox(text, caption, flags);
}

bool TApplication::KeepsText(const std::string& utf8) {
    const std::string outside = rtl::FirstOutsideCp1252(utf8);
    if (outside.empty()) return true;
    if (OnTextRefused) OnTextRefused(outside);
    return false;
}

TCustomForm* TScreen::FindForm(const std::string& nameOrCaption) const {
    // The first form that matches either way wins, so an earlier form's caption beats a later
    // form's name.
    for (TCustomForm* f : forms_)
        if (f->Name() == nameOrCaption || f->Caption() == nameOrCaption) return f;
    return nullptr;
}

bool TScreen::HasForm(const TCustomForm* form) const {
    // Only addresses are compared; the argument is never dereferenced, so it may point to a form
    // already deleted.
    for (const TCustomForm* f : forms_)
        if (f == form) return true;
    return false;
}
