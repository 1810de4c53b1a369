#pragma once
// The styled controls that the program's pages use map onto the plain ones; they differ only
// in look, which the widgetset takes from the form's style index.
#include "vcl/BitBtn.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Panel.h"

class TAdvSmoothPanel : public TPanel {
public:
    explicit TAdvSmoothPanel(TComponent* owner) : TPanel(owner) {}
    const char* ClassName() const override { return "TAdvSmoothPanel"; }
};

class TAdvGroupBox : public TGroupBox {
public:
    explicit TAdvGroupBox(TComponent* owner) : TGroupBox(owner) {}
    const char* ClassName() const override { return "TAdvGroupBox"; }
};

class TAdvGlowButton : public TBitBtn {
public:
    explicit TAdvGlowButton(TComponent* owner) : TBitBtn(owner) {}
    const char* ClassName() const override { return "TAdvGlowButton"; }
};

class TAdvOfficeCheckBox : public TCheckBox {
public:
    explicit TAdvOfficeCheckBox(TComponent* owner) : TCheckBox(owner) {}
    const char* ClassName() const override { return "TAdvOfficeCheckBox"; }
};

class TAdvOfficeRadioButton : public TRadioButton {
public:
    explicit TAdvOfficeRadioButton(TComponent* owner) : TRadioButton(owner) {}
    const char* ClassName() const override { return "TAdvOfficeRadioButton"; }
};

class TAdvReflectionImage : public TImage {
public:
    explicit TAdvReflectionImage(TComponent* owner) : TImage(owner) {}
    const char* ClassName() const override { return "TAdvReflectionImage"; }
};

/// Gives its form a look: setting Style sets the owner form's style index.
class TAdvFormStyler : public TComponent {
public:
    explicit TAdvFormStyler(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TAdvFormStyler"; }
    int Style() const { return style_; }
    void SetStyle(int style);

private:
    int style_ = 0;
};

/// The look of the form's menus; kept for the pages that set it.
class TAdvMenuStyler : public TComponent {
public:
    explicit TAdvMenuStyler(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TAdvMenuStyler"; }
    int Style() const { return style_; }
    void SetStyle(int style) { style_ = style; }

private:
    int style_ = 0;
};
