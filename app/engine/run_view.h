// What the recording and playback controllers need from the screens: they release the
// transport buttons, re-read the file list, move the position slider and show messages through
// this interface, so they can run (and be tested) without the screens.
#pragma once

#include <cstdint>

// Message box buttons.
enum : int32_t {
    kMessageOk = 4,        // one "Ok", centred
    kMessageOkCancel = 5,  // "Ok" and "Cancel", centred
    kMessageYesNo = 6,     // "Yes" and "No", centred
};

class RunView {
  public:
    virtual ~RunView() = default;
    // Puts the transport bar back to rest: play's group unchecked, pause unchecked.
    virtual void ReleaseTransportButtons() = 0;
    // The Files screen's list reads its folder again, keeping its scroll and selection.
    virtual void RereadFileList() = 0;
    // The position slider shows `seconds`; with setRange its range becomes 0..length.
    virtual void ShowPosition(int32_t seconds, bool setRange, int32_t length) = 0;
    // The application's message box (the run has been stopped first): 1 Ok/Yes, 2 Cancel/No.
    virtual int32_t ShowMessage(const char* title, const char* text, int32_t buttons) = 0;
    // The platform's message box with the caption "QL", for device configuration failures.
    virtual void ShowDeviceError(const char* text) = 0;
    // Time stretch is switched off as if its check box had been cleared (before recording).
    virtual void SwitchTimeStretchOff() = 0;
    // Keeps the screen saver and idle suspend away while recording.
    virtual void KeepAwake() = 0;
};
