#pragma once
// Two helpers of the conversion center's connections: the window an engine reports to (one per
// engine, so that a message tells whose it is), and the message boxes of an unattended run,
// which are logged and answered without waiting for anyone.
#include "rtl/Dialogs.h"
#include "rtl/Messages.h"

#include <string>
#include <vector>

class Cfg_Daten_Fkt;
class TFormConversion_Center;

/// The owner window of one engine: its link messages go to the conversion center with the
/// engine they came from.
class TEngineRelay : public rtl::TWndTarget {
public:
    explicit TEngineRelay(TFormConversion_Center& form) : form_(form) {}
    void Dispatch(TMessage& message) override;
    /// Null while the engine is made (Constructing) and once it has gone.
    Cfg_Daten_Fkt* Engine = nullptr;
    bool Constructing = false;

private:
    TFormConversion_Center& form_;
};

/// While it lives in read mode, a box asked by anyone (the engine, the window) is not shown:
/// its text goes to the conversion center's log line of the row and to the program log, a
/// plain box counts as confirmed and a question as refused, so nothing goes ahead unasked.
class TUnattendedBoxes : private rtl::DialogService {
public:
    explicit TUnattendedBoxes(TFormConversion_Center& form);
    ~TUnattendedBoxes() override;
    TUnattendedBoxes(const TUnattendedBoxes&) = delete;
    TUnattendedBoxes& operator=(const TUnattendedBoxes&) = delete;

private:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    bool FileDialog(rtl::FileDialogRequest& request, std::vector<std::string>& files) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool PrintDialog(rtl::PrintRequest& request) override;

    TFormConversion_Center& form_;
    rtl::DialogService* previous_ = nullptr;
    bool active_ = false;
};
