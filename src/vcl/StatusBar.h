#pragma once
// Status bars: a row of panels with text at the bottom of a form, or one simple text.
#include "vcl/Control.h"
#include "vcl/Label.h"

#include <memory>
#include <vector>

class TStatusBar;

enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel {
public:
    explicit TStatusPanel(TStatusBar& bar) : bar_(bar) {}
    TStatusPanel(const TStatusPanel&) = delete;
    TStatusPanel& operator=(const TStatusPanel&) = delete;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    /// Pixels; the last panel reaches to the bar's right end whatever its width.
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel bevel);
    /// The place in the bar's panels.
    int Index() const;

private:
    TStatusBar& bar_;
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TStatusPanelBevel bevel_ = TStatusPanelBevel::pbLowered;
};

/// The panels of a status bar; the bar owns them.
class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar& bar) : bar_(bar) {}
    TStatusPanels(const TStatusPanels&) = delete;
    TStatusPanels& operator=(const TStatusPanels&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TStatusPanel* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    TStatusPanel* operator[](int index) const { return Items(index); }
    /// A new panel at the end.
    TStatusPanel* Add();
    TStatusPanel* Insert(int index);
    void Delete(int index);
    void Clear();

private:
    friend class TStatusPanel;
    TStatusBar& bar_;
    std::vector<std::unique_ptr<TStatusPanel>> items_;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner);
    const char* ClassName() const override { return "TStatusBar"; }

    TStatusPanels& Panels() { return panels_; }
    const TStatusPanels& Panels() const { return panels_; }
    /// Shows SimpleText across the whole bar instead of the panels.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    TStatusPanels panels_{*this};
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
};
