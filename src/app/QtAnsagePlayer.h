#pragma once
// The announcement player of the program: the main window's player on the Qt sound player.
#include "core/AnsagePlayer.h"
#include "vcl/qt/QtSoundPlayer.h"

#include <functional>
#include <string>
#include <utility>

class QtAnsagePlayer : public ansage::AnsagePlayer {
public:
    /// `soundModule`: the sound module's file; empty for the one in the program's folder.
    explicit QtAnsagePlayer(std::string soundModule = {}) : sound_(std::move(soundModule)) {}

    void SetFileName(const std::string& file) override { file_ = file; }
    std::string FileName() const override { return file_; }
    ansage::PlayerMode Mode() const override;
    bool Open(std::string& why) override;
    void Play() override { sound_.Play(); }
    void Stop() override { sound_.Stop(); }
    void Close() override { sound_.Close(); }

    /// What the user is told when playing fails after it started.
    void SetOnError(std::function<void(const std::string&)> onError) { sound_.OnError = std::move(onError); }

private:
    std::string file_;
    vclqt::QtSoundPlayer sound_;
};
