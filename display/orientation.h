// Quarter-turn rotations between the panel (the physical display, as the host shows it) and
// the program's view of it (the back buffer). Orientation o turns the view o quarter turns
// clockwise on the panel; 1 and 3 swap width and height.
#pragma once

#include <cstdint>

// The back buffer point shown at panel point (px, py) of a panelWidth x panelHeight panel.
void PanelToView(int32_t orientation, int32_t panelWidth, int32_t panelHeight, int32_t px,
                 int32_t py, int32_t* vx, int32_t* vy);
// The panel point that shows back buffer point (vx, vy).
void ViewToPanel(int32_t orientation, int32_t panelWidth, int32_t panelHeight, int32_t vx,
                 int32_t vy, int32_t* px, int32_t* py);
// The direction key (37-40) that a key pressed on the panel means in the view; other keys
// are returned unchanged.
uint32_t PanelKeyToView(int32_t orientation, uint32_t key);
// The panel key that means `key` (37-40) in the view.
uint32_t ViewKeyToPanel(int32_t orientation, uint32_t key);
