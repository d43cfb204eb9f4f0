// The desktop's screen saver, held off while the program records.
#pragma once

// false keeps the screen saver (and the display's power saving) away; true allows it again.
// Nothing happens without a desktop display.
void DisplayAllowScreenSaver(bool allowed);
