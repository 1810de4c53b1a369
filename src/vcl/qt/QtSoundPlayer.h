#pragma once
// Plays one sound file through Qt Multimedia, which lives in the sound module: it is loaded
// when a sound is first opened, never at start. Everything is asynchronous: opening only checks
// what can be checked at once (the file, the module, an audio output, a media backend) and
// never waits for the backend, so a machine without sound reports instead of blocking the
// window.
#include <functional>
#include <memory>
#include <string>

namespace vclqt {

namespace sound {
class Playback;
}

class QtSoundPlayer {
public:
    /// The modes, numbered as the announcement player's log line shows them.
    enum Mode { NotReady = 0, Stopped = 1, Playing = 2, Paused = 5 };

    /// `modulePath`: the sound module's file; empty for the one in the program's folder.
    explicit QtSoundPlayer(std::string modulePath = {});
    ~QtSoundPlayer();
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    /// Loads a file (a local path). False with a reason for the user when it cannot be played
    /// here: the file is missing, the sound module or a media backend is missing, or there is
    /// no audio output.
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

    /// Whether any audio output exists (false without the sound module); the tests use it to
    /// know what to expect.
    static bool HasAudioOutput(const std::string& modulePath = {});

private:
    std::string modulePath_;
    std::unique_ptr<sound::Playback> playback_;
    std::string error_;
};

} // namespace vclqt
