#pragma once
// The application object and the screen: the main form, the forms that exist, the running
// loop, and the message box shorthand.
#include "rtl/Classes.h"

#include <functional>
#include <string>
#include <vector>

class TCustomForm;

class TApplication {
public:
    TCustomForm* MainForm = nullptr;
    std::string Title;

    /// Runs the loop until Terminate (the main form's close terminates).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    /// Lets a later Run go on (tests that run the program more than once).
    void ResetTerminated() { terminated_ = false; }
    void ProcessMessages();
    /// Asks through the dialog service; returns the platform's answer codes.
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

    /// Tests act inside modal runs through this: it runs when a form's modal loop begins.
    std::function<void(TCustomForm&)> OnModalBegin;

    /// The user typed, pasted or edited a character that code page 1252, and so the
    /// configuration and its files, has no form for: the controls refused the input whole, and
    /// the program tells the user why (the character as UTF-8).
    std::function<void(const std::string& character)> OnTextRefused;
    /// Whether the user's text can be kept as it is; when not, OnTextRefused is told.
    bool KeepsText(const std::string& utf8);

private:
    bool terminated_ = false;
};

class TScreen {
public:
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }
    TCustomForm* ActiveForm() const { return active_; }
    /// A form of that name or caption.
    TCustomForm* FindForm(const std::string& nameOrCaption) const;
    /// Whether the form still exists.
    bool HasForm(const TCustomForm* form) const;
    /// The innermost form in a modal run, or nullptr.
    TCustomForm* ModalForm() const { return modal_.empty() ? nullptr : modal_.back(); }
    int Width = 1920;
    int Height = 1080;

private:
    friend class TCustomForm;
    friend class TModalBlock;
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> modal_;
    TCustomForm* active_ = nullptr;
};

extern TApplication* const Application;
extern TScreen* const Screen;
