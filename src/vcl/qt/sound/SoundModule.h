#pragma once
// Between the sound player and the sound module. The module holds the media stack (Qt
// Multimedia and the audio libraries under it) and is loaded when a sound is first opened, so
// that a start that never plays a sound never loads it. Both sides are built together, so the
// interface is a C++ one; only the entry points have C names, for dlsym.
#include <functional>
#include <string>

namespace vclqt::sound {

/// One sound file on the media stack. Mode numbers as QtSoundPlayer's.
class Playback {
public:
    virtual ~Playback() = default;
    /// Loads a local file that exists; false with a reason for the user when it cannot be
    /// played here (no audio output, no media backend). Never waits for the backend.
    virtual bool Open(const std::string& path, std::string& why) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    /// Releases the file and the output.
    virtual void Close() = 0;
    virtual int Mode() const = 0;
    /// Called on the window thread when the backend fails after Open returned.
    virtual void SetOnError(std::function<void(const std::string&)> onError) = 0;
};

/// `Playback* orvell_sound_create()`: a new playback the caller deletes.
using CreateFn = Playback* (*)();
/// `bool orvell_sound_has_output()`: whether any audio output exists.
using HasOutputFn = bool (*)();
inline constexpr const char* kCreateSymbol = "orvell_sound_create";
inline constexpr const char* kHasOutputSymbol = "orvell_sound_has_output";
/// The module's file name; the program finds it in its own folder.
inline constexpr const char* kModuleFileName = "liborvell_qtsound.so";

} // namespace vclqt::sound
