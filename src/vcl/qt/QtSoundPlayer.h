#pragma once
// Plays one sound file through Qt Multimedia. Everything is asynchronous: opening only checks
// what can be checked at once (the file, an audio output, a media backend) and never waits for
// the backend, so a machine without sound reports instead of blocking the window.
#include <functional>
#include <memory>
#include <string>

namespace vclqt {

class QtSoundPlayer {
public:
    /// The modes, numbered as the announcement player's log line shows them.
    enum Mode { NotReady = 0, Stopped = 1, Playing = 2, Paused = 5 };

    QtSoundPlayer();
    ~QtSoundPlayer();
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    /// Loads a file (a local path). False with a reason for the user when it cannot be played
    /// here: the file is missing, there is no audio output, or no media backend.
    bool Open(const std::string& path, std::string& why);
    void Play();
    void Stop();
    /// Releases the file and the output; the mode goes back to NotReady.
    void Close();
    int CurrentMode() const;
    /// The last error the backend reported after Open; empty when none.
    const std::string& LastError() const { return error_; }

    /// Called on the window thread when the backend fails after Open returned (a file it cannot
    /// decode, an output that went away).
    std::function<void(const std::string&)> OnError;

    /// Whether any audio output exists; the tests use it to know what to expect.
    static bool HasAudioOutput();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

} // namespace vclqt
