#pragma once

// The desktop's M key: exactly what the HUD's sound button does when the HUD is there to do
// it, else the saved sound switch flips. The window calls it for the key, a script for
// "key M".
void PressSoundKey();
