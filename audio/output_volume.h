// The system's wave output volume as the volume slider shows it.
#pragma once

// The upper 16 bits of the system output volume divided by 1023: 0 (silent) .. 64 (full).
int OutputVolume();
