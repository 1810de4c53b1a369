#pragma once
// The player behind the announcement group of the window that shows a document. The program installs one that can
// play sound; without one the stand-in answers every open with "no player", so nothing ever
// pretends to play.
#include <string>

namespace ansage {

/// The player's modes, numbered as the log line shows them.
enum class PlayerMode {
    NotReady = 0,
    Stopped = 1,
    Playing = 2,
    Recording = 3,
    Seeking = 4,
    Paused = 5,
    Open = 6
};

class AnsagePlayer {
public:
    virtual ~AnsagePlayer() = default;
    /// Sets the file the next Open takes; opens nothing.
    virtual void SetFileName(const std::string& file) = 0;
    virtual std::string FileName() const = 0;
    virtual PlayerMode Mode() const = 0;
    /// Opens the file; false with a reason for the user when it cannot be played.
    virtual bool Open(std::string& why) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
};

/// The stand-in of a system without sound output: it keeps the file name, and Open always
/// fails with the "no player" reason.
class NoAnsagePlayer : public AnsagePlayer {
public:
    void SetFileName(const std::string& file) override { file_ = file; }
    std::string FileName() const override { return file_; }
    PlayerMode Mode() const override { return PlayerMode::NotReady; }
    bool Open(std::string& why) override;
    void Play() override {}
    void Stop() override {}
    void Close() override {}

private:
    std::string file_;
};

/// The installed player; the stand-in while none is installed.
AnsagePlayer& Player();
/// Not owned; nullptr goes back to the stand-in.
void SetPlayer(AnsagePlayer* player);

} // namespace ansage
